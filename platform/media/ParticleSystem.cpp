/*
 * Tracks an effect with two clocks: the time within the emission cycle while it plays, and the
 * seconds its last particles still show once emission has ended. Update feeds scaled time to
 * Simulate, which advances the clock that applies and switches to the second one when a
 * non-looping cycle runs out.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace Platform {

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : CloneableComponent<ParticleSystem>(other), _duration(other._duration), _loop(other._loop),
      _startLifetime(other._startLifetime), _playOnAwake(other._playOnAwake) {}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // An inactive effect shows nothing; it starts over when it plays again.
    _playing = false;
    _time = 0;
    _particlesLeft = 0;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Play() {
    if (_playing) {
        return;
    }
    _playing = true;
    _time = 0;
}

void ParticleSystem::Stop() {
    if (!_playing) {
        return;
    }
    _playing = false;
    _time = 0;
    _particlesLeft = _startLifetime;
}

void ParticleSystem::Clear() { _particlesLeft = 0; }

void ParticleSystem::Restart() {
    // Play returns early while playing, so the flag must drop first for the time to go back to 0.
    _playing = false;
    Clear();
    Play();
}

void ParticleSystem::Simulate(double seconds) {
    if (!(seconds > 0)) {
        return;
    }
    if (!_playing) {
        _particlesLeft = std::max(0.0, _particlesLeft - seconds);
        return;
    }
    _time += seconds;
    if (_time < _duration) {
        return;
    }
    if (_loop && _duration > 0) {
        _time = std::fmod(_time, _duration);
        return;
    }
    // Emission ended at the duration; what is past it already counts against the lifetime.
    double overshoot = _time - _duration;
    _playing = false;
    _time = 0;
    // With duration 5, lifetime 2 and a step from 4.5 to 5.5, the overshoot is 0.5 and 1.5 seconds
    // remain.
    _particlesLeft = std::max(0.0, _startLifetime - overshoot);
}

} // namespace Platform
