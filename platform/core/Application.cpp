/*
 * Keeps run-wide state in statics and passes its changes on. Pause and quit reach the event's
 * handlers first and then the world's components; focus goes to the components alone. Quit merely
 * records a request, and NotifyQuit sends the notices.
 */
#include "platform/core/Application.h"

#include "platform/core/World.h"

namespace Platform {

void Application::NotifyPause(bool paused) {
    if (_paused == paused) {
        return;
    }
    // Stored before the notices, so handlers that ask IsPaused see the new state.
    _paused = paused;
    OnPauseChanged.Invoke(paused);
    World::Instance().BroadcastApplicationPause(paused);
}

void Application::NotifyFocus(bool focused) {
    if (_focused == focused) {
        return;
    }
    _focused = focused;
    World::Instance().BroadcastApplicationFocus(focused);
}

void Application::Quit(int exitCode) {
    // The first request wins: Quit(2) followed by Quit(0) leaves exit code 2.
    if (!_quitRequested) {
        _quitRequested = true;
        _exitCode = exitCode;
    }
}

void Application::NotifyQuit() {
    if (_quitNotified) {
        return;
    }
    _quitNotified = true;
    OnQuitting.Invoke();
    World::Instance().BroadcastApplicationQuit();
}

// Assigns the fields directly, so no pause or focus notice goes out.
void Application::Reset() {
    _targetFrameRate = -1;
    _runInBackground = false;
    _screenNeverSleeps = false;
    _version = "0.0.0";
    _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    _paused = false;
    _focused = true;
    _quitRequested = false;
    _quitNotified = false;
    _exitCode = 0;
}

} // namespace Platform
