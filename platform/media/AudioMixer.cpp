/*
 * Passes the frame's time to each source without producing sound, and leaves every position where
 * it is while the listener is paused.
 */
#include "platform/media/AudioMixer.h"

#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"

namespace Platform {

void NullAudioMixer::Mix(double realSeconds, const std::vector<AudioSource*>& sources) {
    if (AudioListener::IsPaused()) {
        return;
    }
    for (AudioSource* source : sources) {
        source->Advance(realSeconds);
    }
}

} // namespace Platform
