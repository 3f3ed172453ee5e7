#pragma once

#include <memory>
#include <string>

#include "platform/backend/desktop/FrameRenderer.h"
#include "platform/backend/desktop/SdlHandles.h"
#include "platform/backend/desktop/SdlInput.h"

namespace Platform {

enum class DesktopOpenResult { Opened, NoDisplay, Failed };

// Runs the game in a desktop window: the same frame loop as headless, timed by the real clock
// and paced to the target frame rate (60 when the app sets none) or the display's vsync, with
// the frame drawn after each step. The window is portrait, resizable, and the screen size follows
// it (safe area = the whole window, less any insets the screen keeps). Mouse, touch and keys reach Input; closing the window ends the
// run; minimising pauses the app.
class DesktopBackend {
public:
    static constexpr int ReferenceWidth = 1080;
    static constexpr int ReferenceHeight = 2340;
    // Longest step a frame may take, so a stall (a dragged window) is not one huge jump.
    static constexpr double MaxFrameSeconds = 0.25;

    DesktopBackend() = default;
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Opens the window: width x height pixels, or the reference size scaled to fit the display
    // when either is 0. NoDisplay when no video display is there (the message says to use
    // --headless); Failed for anything else. Error() tells why.
    DesktopOpenResult Open(int width = 0, int height = 0, const std::string& title = "Pennfold");
    const std::string& Error() const { return _error; }

    // One frame: events, FrameLoop::Step, drawing. False (and no frame) once the window was
    // closed or the app asked to quit.
    bool Step();
    long FramesRun() const { return _framesRun; }

    // Tells the components the app quits (once) and closes the window.
    void Shutdown();

    // The size the reference resolution gets to fit a display area (kept whole, at most 1:1).
    static void FitReference(int areaWidth, int areaHeight, int& width, int& height);

private:
    void HandleEvent(const SDL_Event& event);
    void FollowWindowSize();
    void Pace();

    bool _videoStarted = false;
    WindowPtr _window;
    RendererPtr _renderer;
    std::unique_ptr<FrameRenderer> _frame;
    SdlInput _input;
    std::string _error;
    bool _closed = false;
    bool _vsync = false;
    Uint64 _lastCounter = 0;
    long _framesRun = 0;
};

} // namespace Platform
