#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioMixer.h"

namespace Platform {

class AudioClip;

// Plays the sources' clips and one-shots on an SDL audio device. Once a frame it renders the
// frame's real time of sound from every playing source's position (its effective volume: volume,
// listener, mute), moves the sources on exactly as the headless mixer does, and queues the sound
// for the device. A paused listener freezes and silences everything. Clips without samples play
// silently, their positions still moving.
class SdlAudioMixer : public IAudioMixer {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    // Sound queued ahead of the device: refilled to the lead after a gap, dropped beyond the cap,
    // so a frame hitch never builds up a growing delay.
    static constexpr double LeadSeconds = 0.03;
    static constexpr double MaxQueuedSeconds = 0.2;

    // Opens the default output; null, with the reason in error, when no device opens.
    static std::unique_ptr<SdlAudioMixer> Open(std::string* error = nullptr);
    // The SDL mixer, or the null one (logged) when there is no audio device (headless machines, CI).
    static std::unique_ptr<IAudioMixer> OpenOrNull();

    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    void Mix(double realSeconds, const std::vector<AudioSource*>& sources) override;

    // The device-free half of Mix: adds frames (stereo, SampleRate) of the sources' sound over the
    // next seconds into out (resized to frames x 2) and moves the sources on.
    static void RenderSources(double seconds, int frames, const std::vector<AudioSource*>& sources,
                              std::vector<float>& out);

private:
    explicit SdlAudioMixer(SDL_AudioDeviceID device) : _device(device) {}

    SDL_AudioDeviceID _device;
    double _pendingFrames = 0; // fraction of a device frame carried to the next Mix
    std::vector<float> _buffer;
};

} // namespace Platform
