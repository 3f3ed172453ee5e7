/*
 * Drives the game frame by frame from the calling code. Step() is the one place that runs and
 * counts a frame; RunFrames and RunUntil loop over it and stop once it reports a quit. Injected
 * input waits in Input until a frame runs.
 */
#include "platform/backend/HeadlessBackend.h"

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"

namespace Platform {

// A zero, negative or NaN frame time falls back to the default.
HeadlessBackend::HeadlessBackend(double frameSeconds)
    : _frameSeconds(frameSeconds > 0 ? frameSeconds : DefaultFrameSeconds) {}

bool HeadlessBackend::Step() {
    if (Application::QuitRequested()) {
        return false;
    }
    FrameLoop::Step(_frameSeconds);
    ++_framesRun;
    return true;
}

int HeadlessBackend::RunFrames(int frames) {
    int ran = 0;
    while (ran < frames && Step()) {
        ++ran;
    }
    return ran;
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& condition, int frameBudget) {
    for (int i = 0; i < frameBudget; ++i) {
        if (condition()) {
            return true;
        }
        if (!Step()) {
            break;
        }
    }
    // Checked once more because the last frame may have fulfilled it; with a budget of 0 this is
    // the only check.
    return condition();
}

void HeadlessBackend::Tap(Vector2 screenPoint) {
    Press(screenPoint);
    Release(screenPoint);
}

void HeadlessBackend::Press(Vector2 screenPoint) { Input::PushPointer(PointerPhase::Down, screenPoint); }

void HeadlessBackend::Release(Vector2 screenPoint) { Input::PushPointer(PointerPhase::Up, screenPoint); }

void HeadlessBackend::PressKey(KeyCode key) { Input::PushKeyDown(key); }

void HeadlessBackend::PauseFor(double realSeconds) {
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    FrameLoop::AdvanceRealTime(realSeconds);
    Application::NotifyPause(false);
    Application::NotifyFocus(true);
}

void HeadlessBackend::Shutdown() { Application::NotifyQuit(); }

} // namespace Platform
