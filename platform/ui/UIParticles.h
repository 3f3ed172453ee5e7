#pragma once

#include "platform/core/Component.h"

namespace Platform {

// A particle effect inside a canvas, as state for the renderer: playing or not, the time into
// the current run, how many runs were started. A run lasts Duration seconds of game time, then
// stops, or starts over when looping. Restart starts a fresh run whatever the state.
class UIParticles : public CloneableComponent<UIParticles> {
public:
    double Duration() const { return _duration; }
    // Negative durations read as 0 (a run that ends on its first frame).
    void SetDuration(double seconds) { _duration = seconds < 0 ? 0 : seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }
    bool PlayOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool value) { _playOnEnable = value; }

    // Starts a run unless one is playing.
    void Play();
    void Stop();
    void Restart();
    bool IsPlaying() const { return _playing; }
    double ElapsedTime() const { return _elapsed; }
    int RunCount() const { return _runCount; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    double _duration = 1;
    bool _loop = false;
    bool _playOnEnable = true;
    bool _playing = false;
    double _elapsed = 0;
    int _runCount = 0;
};

} // namespace Platform
