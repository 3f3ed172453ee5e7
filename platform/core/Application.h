#pragma once

#include <string>

#include "platform/core/Event.h"

namespace Platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Run-wide settings and notices of the application. Backends read the settings (frame rate,
// background running, screen sleep) and report pause, focus and quit through the Notify calls,
// which reach every enabled component's hooks.
class Application {
public:
    static int TargetFrameRate() { return _targetFrameRate; }
    // -1: the platform's default rate.
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    static bool RunInBackground() { return _runInBackground; }
    static void SetRunInBackground(bool run) { _runInBackground = run; }
    // True: the screen never dims or sleeps while the game runs.
    static bool ScreenNeverSleeps() { return _screenNeverSleeps; }
    static void SetScreenNeverSleeps(bool neverSleeps) { _screenNeverSleeps = neverSleeps; }

    static const std::string& Version() { return _version; }
    static void SetVersion(std::string version) { _version = std::move(version); }

    static NetworkReachability InternetReachability() { return _reachability; }
    static void SetInternetReachability(NetworkReachability reachability) { _reachability = reachability; }

    static bool IsPaused() { return _paused; }
    static bool IsFocused() { return _focused; }
    // A change is broadcast to the components (OnApplicationPause / OnApplicationFocus); the same
    // state twice is one notice.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);

    // Asks the backend to stop after the current frame; OnApplicationQuit reaches the components
    // when it does (NotifyQuit).
    static void Quit(int exitCode = 0);
    static bool QuitRequested() { return _quitRequested; }
    static int ExitCode() { return _exitCode; }
    static void NotifyQuit();

    // Raised by the pause and quit notices before the components hear of them, for the
    // platform's own services (the background file writer flushes on both). Reset keeps them.
    static inline Event<bool> OnPauseChanged;
    static inline Event<> OnQuitting;

    // Back to the defaults; for tests.
    static void Reset();

private:
    static inline int _targetFrameRate = -1;
    static inline bool _runInBackground = false;
    static inline bool _screenNeverSleeps = false;
    static inline std::string _version = "0.0.0";
    static inline NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline bool _paused = false;
    static inline bool _focused = true;
    static inline bool _quitRequested = false;
    static inline bool _quitNotified = false;
    static inline int _exitCode = 0;
};

} // namespace Platform
