/*
 * Plays a channel's sounds straight on engine audio sources and moves their volumes by hand.
 * Effects share one source made on first use, while each music play gets its own object and its
 * own fade in _music. Update has to be called regularly with the elapsed time: it advances the
 * fades, applies their volumes and then removes the tracks that have ended.
 */
#include "audio/ChannelPlayback.h"

#include <algorithm>

#include "audio/AudioClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"

namespace Tovrik::AudioManager {

// Recognises a missing device by the mixer's type. PlayOnce and PlayMusic then create no objects,
// and a music callback is dropped uncalled.
bool ChannelPlayback::HasDevice() {
    return dynamic_cast<const Platform::NullAudioMixer*>(&Platform::AudioSystem::Mixer()) == nullptr;
}

// The entry's own clip wins only if it holds samples. Otherwise the ID gives the path: an ID of
// "click" loads "audio/click.wav".
Platform::AudioClipPtr ChannelPlayback::ClipOf(const AudioClipSettings& entry) {
    if (entry.audioClip() && entry.audioClip()->HasSamples()) {
        return entry.audioClip();
    }
    // Catalogue entries made in code carry a length only; the sound is the shipped file.
    return AudioClipLibrary::Load("audio/" + entry.ID() + ".wav").value;
}

void ChannelPlayback::Fade::Start(float start, float target, double seconds, std::function<void()> callback) {
    from = start;
    to = target;
    duration = std::max(seconds, 0.0);
    elapsed = 0;
    onDone = std::move(callback);
    done = false;
}

// Fading from 1 to 0 over 2 seconds, a first step of 0.5 gives 1 + 0.25 * (0 - 1) = 0.75. The step
// that brings elapsed to 2 or more gives exactly 0 and runs the callback, once; later calls just
// repeat the target.
float ChannelPlayback::Fade::Advance(double seconds) {
    if (done) {
        return to;
    }
    elapsed += seconds;
    if (elapsed < duration) {
        return from + static_cast<float>(elapsed / duration) * (to - from);
    }
    // Set before the callback, so that a Start made inside it, which clears done again, is not
    // undone.
    done = true;
    // The callback may start or stop music and so move this fade: nothing of it is read after.
    const float target = to;
    std::function<void()> callback = std::move(onDone);
    onDone = nullptr;
    if (callback) {
        callback();
    }
    return target;
}

// The host matters only when the shared source is created; while one exists, the argument is
// ignored.
void ChannelPlayback::PlayOnce(Platform::GameObject& host, const Platform::AudioClipPtr& clip, float volume) {
    if (!clip || !HasDevice()) {
        return;
    }
    if (!_sfx) {
        Platform::GameObject* object = Platform::GameObject::Create("SFX", &host);
        _sfx = Platform::Ref<Platform::AudioSource>(object->AddComponent<Platform::AudioSource>());
        _sfx->SetVolume(volume);
    }
    if (_sfxFade.done) {
        _sfx->SetVolume(volume); // while a fade runs, the fade sets it
    }
    _sfx->PlayOneShot(clip);
}

void ChannelPlayback::PlayMusic(Platform::GameObject& host, const Platform::AudioClipPtr& clip, bool isLoop,
                                double audioTime, float startVolume, float endVolume, double duration,
                                std::function<void()> onDone) {
    if (!clip || !HasDevice()) {
        return;
    }
    Platform::GameObject* object = Platform::GameObject::Create("Music", &host);
    auto* source = object->AddComponent<Platform::AudioSource>();
    source->SetClip(clip);
    source->SetLoop(isLoop);
    source->SetTime(std::clamp(audioTime, 0.0, clip->Length()));
    source->SetVolume(startVolume);
    source->Play();
    Track track{Platform::Ref<Platform::GameObject>(object), Platform::Ref<Platform::AudioSource>(source), {}};
    track.fade.Start(startVolume, std::clamp(endVolume, 0.0f, 1.0f), duration, std::move(onDone));
    if (duration <= 0) {
        // With a duration of 0 the test elapsed < duration fails at once, so this single step ends
        // the fade at its target and calls onDone before PlayMusic returns.
        source->SetVolume(track.fade.Advance(0));
    }
    _music.push_back(std::move(track));
}

void ChannelPlayback::FadeSfx(float volume, double duration) {
    // With no source there is no present volume to start from, so the fade starts at its own
    // target.
    const float present = _sfx ? _sfx->Volume() : volume;
    _sfxFade.Start(present, volume, duration);
    if (_sfx && duration <= 0) {
        _sfx->SetVolume(_sfxFade.Advance(0));
    }
}

void ChannelPlayback::FadeMusic(float volume, double duration) {
    for (Track& track : _music) {
        if (track.source) {
            // A newer fade wins: the earlier one stops where it stands, without its callback.
            track.fade.Start(track.source->Volume(), volume, duration);
            if (duration <= 0) {
                track.source->SetVolume(track.fade.Advance(0));
            }
        }
    }
}

void ChannelPlayback::StopSfx() {
    if (_sfx) {
        _sfx->Stop();
    }
}

void ChannelPlayback::StopMusic() {
    std::vector<Track> stopping;
    // Emptying _music first means that music added while the old tracks are stopped lands in a
    // fresh list and survives. Fades still running are discarded with their tracks, without their
    // callbacks.
    stopping.swap(_music);
    for (Track& track : stopping) {
        if (track.source) {
            track.source->Stop();
        }
        if (Platform::GameObject* object = track.object.Get()) {
            Platform::Object::Destroy(object);
        }
    }
}

// Fades go before the clean-up, so an ended track still gets one last fade step. If that does not
// finish the fade, the track is removed and its callback is never called.
void ChannelPlayback::Update(double deltaTime) {
    if (_sfx && !_sfxFade.done) {
        _sfx->SetVolume(_sfxFade.Advance(deltaTime));
    }
    // A fade's callback may start or stop music: walk by index over what is there now.
    for (std::size_t i = 0; i < _music.size(); ++i) {
        if (Platform::AudioSource* source = _music[i].source.Get(); source != nullptr && !_music[i].fade.done) {
            const float volume = _music[i].fade.Advance(deltaTime);
            // After the callback, index i may be past the end or hold another track, so the volume
            // is applied only if the same source is still there.
            if (i < _music.size() && _music[i].source.Get() == source) {
                source->SetVolume(volume);
            }
        }
    }
    // Ended tracks (a clip played once, or a source destroyed with its object) let their objects go.
    std::erase_if(_music, [](Track& track) {
        Platform::AudioSource* source = track.source.Get();
        // A paused source does not count as ended, so its track and object are kept for resuming.
        if (source != nullptr && (source->IsPlaying() || source->IsPaused())) {
            return false;
        }
        if (Platform::GameObject* object = track.object.Get()) {
            Platform::Object::Destroy(object);
        }
        return true;
    });
}

} // namespace Tovrik::AudioManager
