#pragma once

namespace Platform {

// The one ear of the game. Its volume scales every source; while paused no source moves on
// (advertisements silence and freeze all game audio this way).
class AudioListener {
public:
    static float Volume() { return _volume; }
    static void SetVolume(float volume); // clamped to 0 .. 1
    static bool IsPaused() { return _paused; }
    static void SetPaused(bool paused) { _paused = paused; }
    // Volume 1, not paused (tests).
    static void Reset();

private:
    static inline float _volume = 1.0f;
    static inline bool _paused = false;
};

} // namespace Platform
