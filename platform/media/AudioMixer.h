#pragma once

#include <vector>

namespace Platform {

class AudioSource;

// Turns the sources into sound. Once a frame it gets the real time since the last frame and the
// enabled sources; it calls AudioSource::Advance with the time it played (none while the
// listener is paused) and, when it has a device, writes their samples at their effective volume.
class IAudioMixer {
public:
    virtual ~IAudioMixer() = default;
    virtual void Mix(double realSeconds, const std::vector<AudioSource*>& sources) = 0;
};

// No device: play positions move on with real time, so the game sees clips end as it would.
class NullAudioMixer : public IAudioMixer {
public:
    void Mix(double realSeconds, const std::vector<AudioSource*>& sources) override;
};

} // namespace Platform
