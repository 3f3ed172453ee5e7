#pragma once

#include <functional>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace Platform {

// Runs the game without a window: every frame takes the same fixed real time, so tests and
// scripted sessions count frames exactly. Input is injected between frames and becomes the next
// frame's input.
class HeadlessBackend {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    explicit HeadlessBackend(double frameSeconds = DefaultFrameSeconds);

    double FrameSeconds() const { return _frameSeconds; }
    long FramesRun() const { return _framesRun; }

    // Runs one frame; false (and no frame) once the app asked to quit.
    bool Step();
    // Runs up to frames frames, fewer when the app quits; returns how many ran.
    int RunFrames(int frames);
    // Runs frames until the condition holds (checked before each frame) or the budget is spent;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, int frameBudget);

    // A tap at a screen point (pixels, origin bottom left): press and release in the next frame.
    void Tap(Vector2 screenPoint);
    void Press(Vector2 screenPoint);
    void Release(Vector2 screenPoint);
    void PressKey(KeyCode key);

    // The app goes to the background for realSeconds of real time with no frames, then comes
    // back: focus lost and pause, real time moves on, pause ended and focus back.
    void PauseFor(double realSeconds);

    // Tells the components the app quits (once).
    void Shutdown();

private:
    double _frameSeconds;
    long _framesRun = 0;
};

} // namespace Platform
