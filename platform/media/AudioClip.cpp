/*
 * Builds clips through two factories that settle the length before handing the clip out.
 */
#include "platform/media/AudioClip.h"

namespace Platform {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double lengthSeconds) {
    // The private constructor is out of reach for std::make_shared, hence the plain new.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSeconds > 0 ? lengthSeconds : 0.0));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate,
                                                  int channels) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), 0.0));
    if (sampleRate < 1 || channels < 1) {
        return clip;
    }
    // A trailing partial frame is not a frame.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    clip->_sampleRate = sampleRate;
    clip->_channels = channels;
    clip->_samples = std::move(samples);
    // Needs _channels and _samples set first, as FrameCount uses both: 88200 samples in 2 channels
    // at 44100 make 44100 frames, or 1.0 second.
    clip->_length = static_cast<double>(clip->FrameCount()) / sampleRate;
    return clip;
}

long AudioClip::FrameCount() const {
    // Clips without samples keep 0 channels, which must not become a divisor.
    return _channels > 0 ? static_cast<long>(_samples.size() / static_cast<size_t>(_channels)) : 0;
}

} // namespace Platform
