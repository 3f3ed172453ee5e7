/*
 * Keeps the clock of a run: Restart zeroes it, and Update advances it, then wraps or stops it at
 * the duration.
 */
#include "platform/ui/UIParticles.h"

#include <cmath>

#include "platform/core/Time.h"

namespace Platform {

void UIParticles::Play() {
    if (!_playing) {
        Restart();
    }
}

void UIParticles::Stop() {
    _playing = false;
    _elapsed = 0;
}

void UIParticles::Restart() {
    _playing = true;
    _elapsed = 0;
    ++_runCount;
}

void UIParticles::OnEnable() {
    if (_playOnEnable) {
        Restart();
    }
}

void UIParticles::Update() {
    if (!_playing) {
        return;
    }
    _elapsed += Time::DeltaTime();
    if (_elapsed < _duration) {
        return;
    }
    if (_loop && _duration > 0) {
        // The overshoot carries over: 1.25 seconds into a 1 second loop becomes 0.25.
        _elapsed = std::fmod(_elapsed, _duration);
    } else {
        Stop();
    }
}

} // namespace Platform
