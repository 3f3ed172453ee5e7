/*
 * Hooks the mixer into the frame loop and hands it the unscaled delta with the enabled sources. A
 * handler id of 0 stands for not installed, so repeated Install or Uninstall calls change nothing.
 * Mixer creates a NullAudioMixer whenever none is set.
 */
#include "platform/media/AudioSystem.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"

namespace Platform {

void AudioSystem::Install() {
    if (_handlerId == 0) {
        _handlerId = FrameLoop::AddHandler(FramePhase::Input, &AudioSystem::MixFrame, HandlerOrder);
    }
}

void AudioSystem::Uninstall() {
    if (_handlerId != 0) {
        FrameLoop::RemoveHandler(_handlerId);
        _handlerId = 0;
    }
}

void AudioSystem::SetMixer(std::unique_ptr<IAudioMixer> mixer) { _mixer = std::move(mixer); }

IAudioMixer& AudioSystem::Mixer() {
    if (!_mixer) {
        _mixer = std::make_unique<NullAudioMixer>();
    }
    return *_mixer;
}

void AudioSystem::MixFrame() { Mixer().Mix(Time::UnscaledDeltaTime(), AudioSource::EnabledSources()); }

} // namespace Platform
