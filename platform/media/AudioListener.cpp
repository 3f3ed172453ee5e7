/*
 * Sets the static listener volume, taking NaN as 0 because clamp would let it through.
 */
#include "platform/media/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void AudioListener::SetVolume(float volume) { _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioListener::Reset() {
    _volume = 1.0f;
    _paused = false;
}

} // namespace Platform
