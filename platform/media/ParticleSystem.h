#pragma once

#include "platform/core/Component.h"

namespace Platform {

// A particle effect's playback (what it draws is the renderer's business). It emits for
// Duration() seconds of scaled game time, again and again when looping; a non-looping system
// stops by itself at the end. Particles live StartLifetime() seconds after they were emitted,
// so an effect still shows for that long after it stopped, unless cleared.
class ParticleSystem : public CloneableComponent<ParticleSystem> {
public:
    ParticleSystem() = default;
    // A copy takes the settings, not the playback.
    ParticleSystem(const ParticleSystem& other);

    double Duration() const { return _duration; }
    void SetDuration(double seconds) { _duration = seconds > 0 ? seconds : 0.0; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    double StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(double seconds) { _startLifetime = seconds > 0 ? seconds : 0.0; }
    // Plays when its object becomes active.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    // Starts from the beginning when stopped; goes on when already playing.
    void Play();
    // Ends emission; particles already out fade over their lifetime.
    void Stop();
    // Removes the particles already out (playback goes on if it was playing).
    void Clear();
    // From the beginning, with nothing left of the previous run.
    void Restart();

    bool IsPlaying() const { return _playing; }
    // Playing, or particles of a stopped run still showing.
    bool IsAlive() const { return _playing || _particlesLeft > 0; }
    // Seconds into the current cycle.
    double Time() const { return _time; }

    // Moves playback on by seconds (Update does, with the frame's scaled time).
    void Simulate(double seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double _duration = 5.0;
    bool _loop = true;
    double _startLifetime = 5.0;
    bool _playOnAwake = true;

    bool _playing = false;
    double _time = 0;
    double _particlesLeft = 0; // seconds the last particles still show
};

} // namespace Platform
