#pragma once

namespace Platform {

// Frame times of the running game. Scaled time follows the time scale; unscaled time counts
// frames' real deltas; real time keeps counting while the app is paused. All in seconds.
class Time {
public:
    static double DeltaTime() { return _deltaTime; }
    static double TimeSinceStart() { return _time; }
    static double UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static double UnscaledTime() { return _unscaledTime; }
    static double RealtimeSinceStartup() { return _realtime; }
    static long FrameCount() { return _frameCount; }
    static double TimeScale() { return _timeScale; }
    static void SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
    // The longest scaled step one frame may take, so a long stall does not leap the game ahead.
    static double MaximumDeltaTime() { return _maximumDeltaTime; }
    static void SetMaximumDeltaTime(double seconds) { _maximumDeltaTime = seconds; }

private:
    friend class FrameLoop;

    static inline double _deltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledDeltaTime = 0;
    static inline double _unscaledTime = 0;
    static inline double _realtime = 0;
    static inline long _frameCount = 0;
    static inline double _timeScale = 1;
    static inline double _maximumDeltaTime = 1.0 / 3.0;
};

} // namespace Platform
