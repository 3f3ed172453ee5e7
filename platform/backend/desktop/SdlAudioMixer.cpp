/*
 * Mixes sources into interleaved stereo floats and queues them on an SDL audio device. Mix turns
 * elapsed time into whole device frames, RenderSources sums the sources over that stretch and
 * moves them on, and Mix then queues the result or drops it when too much is already waiting. The
 * sources' own positions are the playback clock, so each stretch of time must be rendered just
 * once.
 */
#include "platform/backend/desktop/SdlAudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"

namespace Platform {
namespace {

// Adds a clip from startSeconds on, resampled to the device rate by nearest frame.
void AddClip(const AudioClip& clip, double startSeconds, bool loop, float volume, std::vector<float>& out) {
    const long clipFrames = clip.FrameCount();
    if (!clip.HasSamples() || clipFrames <= 0 || volume <= 0) {
        return;
    }
    const std::vector<float>& samples = clip.Samples();
    const int channels = clip.Channels();
    // Clip frames passed per device frame: a 24000 Hz clip steps by 0.5, so each of its frames is
    // used twice.
    const double step = static_cast<double>(clip.SampleRate()) / SdlAudioMixer::SampleRate;
    double position = startSeconds * clip.SampleRate();
    const size_t frames = out.size() / SdlAudioMixer::Channels;
    for (size_t i = 0; i < frames; ++i, position += step) {
        long index = static_cast<long>(position);
        if (index >= clipFrames) {
            if (!loop) {
                break;
            }
            // The remainder keeps the fraction, so a loop stays in step: in a clip of 100 frames,
            // position 100.5 becomes 0.5. A start well past the end wraps the same way.
            position = std::fmod(position, static_cast<double>(clipFrames));
            index = static_cast<long>(position);
        }
        const size_t at = static_cast<size_t>(index) * static_cast<size_t>(channels);
        // A mono clip feeds both sides; channels after the second are ignored.
        const float left = samples[at];
        const float right = channels > 1 ? samples[at + 1] : left;
        out[i * 2] += left * volume;
        out[i * 2 + 1] += right * volume;
    }
}

} // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error != nullptr) {
            *error = std::string("SDL audio did not start: ") + SDL_GetError();
        }
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error != nullptr) {
            *error = std::string("no audio device opened: ") + SDL_GetError();
        }
        // Each successful start of the subsystem needs one quit. This pairs it when no device
        // opens, the destructor in the other case.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; queued sound is not heard until this call.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioMixer>(new SdlAudioMixer(device));
}

std::unique_ptr<IAudioMixer> SdlAudioMixer::OpenOrNull() {
    std::string error;
    if (auto mixer = Open(&error)) {
        return mixer;
    }
    Log::Warning("[Audio] " + error + "; the game runs without sound");
    return std::make_unique<NullAudioMixer>();
}

SdlAudioMixer::~SdlAudioMixer() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::RenderSources(double seconds, int frames, const std::vector<AudioSource*>& sources,
                                  std::vector<float>& out) {
    // Filled with silence first, so a paused listener still yields a buffer of the requested
    // length.
    out.assign(static_cast<size_t>(std::max(frames, 0)) * Channels, 0.0f);
    if (AudioListener::IsPaused()) {
        return;
    }
    // Advance may change the list (a source that ends can disable nothing, but stay safe).
    const std::vector<AudioSource*> playing = sources;
    for (AudioSource* source : playing) {
        // A paused source adds no sound, but Advance is still called for it.
        if (source->IsPaused()) {
            source->Advance(seconds);
            continue;
        }
        // Everything the mix needs is read before Advance, because the sound has to start where
        // this stretch starts, not where it ends.
        const bool wasPlaying = source->IsPlaying();
        const double start = source->Time();
        const std::vector<AudioOneShot> shots = source->OneShots();
        const AudioClipPtr clip = source->Clip();
        const float volume = source->EffectiveVolume();
        const bool loop = source->Loop();
        source->Advance(seconds);
        // With no one-shots the source plays exactly when its clip does; with some, a clip that
        // played has moved its position on.
        const bool clipPlayed = wasPlaying && (shots.empty() || source->Time() != start);
        if (clipPlayed && clip) {
            AddClip(*clip, start, loop, volume, out);
        }
        if (!wasPlaying) {
            continue;
        }
        for (const AudioOneShot& shot : shots) {
            if (shot.clip) {
                AddClip(*shot.clip, shot.position, false, volume * shot.volumeScale, out);
            }
        }
    }
    // Limited once, after all sources are summed: two samples of 0.8 make 1.6 and are held at 1.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void SdlAudioMixer::Mix(double realSeconds, const std::vector<AudioSource*>& sources) {
    if (AudioListener::IsPaused() || realSeconds <= 0) {
        return;
    }
    // At 144 calls a second each one is worth 333.33 frames: 333 are rendered and the fraction
    // waits, so about every third call renders 334. Without the carry the sound would run short of
    // real time.
    _pendingFrames += realSeconds * SampleRate;
    const int frames = static_cast<int>(_pendingFrames);
    _pendingFrames -= frames;
    // Rendered before the queue is checked, so sources move on even when their sound is then
    // dropped.
    RenderSources(realSeconds, frames, sources, _buffer);

    // 48000 frames x 2 channels x 4 bytes is 384000 bytes a second, which puts the cap at about
    // 76800 bytes.
    const Uint32 bytesPerSecond = SampleRate * Channels * sizeof(float);
    const Uint32 queued = SDL_GetQueuedAudioSize(_device);
    if (queued > static_cast<Uint32>(MaxQueuedSeconds * bytesPerSecond)) {
        return; // the device is behind: drop this stretch rather than fall further behind
    }
    // An empty queue gets about 1440 frames of silence first, a cushion so that a slightly late
    // next call does not leave a gap.
    if (queued == 0) {
        std::vector<float> lead(static_cast<size_t>(LeadSeconds * SampleRate) * Channels, 0.0f);
        SDL_QueueAudio(_device, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    }
    if (!_buffer.empty()) {
        SDL_QueueAudio(_device, _buffer.data(), static_cast<Uint32>(_buffer.size() * sizeof(float)));
    }
}

} // namespace Platform
