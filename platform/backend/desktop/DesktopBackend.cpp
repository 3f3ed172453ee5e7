/*
 * Each call of Step makes one frame: SDL's events are drained, FrameLoop advances by the measured
 * time, the result is drawn and presented, and Pace sleeps off what is left. Step needs a
 * successful Open first and returns false without a window. Input gets first pick of an event; the
 * window handling sees what Input leaves. _lastCounter is the clock mark both halves share: Step
 * measures the frame length from it, then moves it, and Pace measures the time used since.
 */
#include "platform/backend/desktop/DesktopBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace Platform {

DesktopBackend::~DesktopBackend() { Shutdown(); }

void DesktopBackend::FitReference(int areaWidth, int areaHeight, int& width, int& height) {
    // An area of 1728 x 972 gives min(1, 1.6, 0.415), so the height decides and the window becomes
    // 449 x 972.
    double scale = std::min(1.0, std::min(static_cast<double>(areaWidth) / ReferenceWidth,
                                          static_cast<double>(areaHeight) / ReferenceHeight));
    // The floor keeps a tiny or zero area from giving an empty window: the smallest result is 108
    // x 234.
    scale = std::max(scale, 0.1);
    width = static_cast<int>(std::lround(ReferenceWidth * scale));
    height = static_cast<int>(std::lround(ReferenceHeight * scale));
}

DesktopOpenResult DesktopBackend::Open(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("no display to open a window on (") + SDL_GetError() +
                 "); run with --headless to play without a window";
        return DesktopOpenResult::NoDisplay;
    }
    // Set as soon as SDL's video is up, so Shutdown closes it after the failing returns below too.
    _videoStarted = true;
    // With no real display SDL falls back to drivers that draw nowhere; a window there is no
    // window to play in, unless someone asked for that driver on purpose.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        _error = "no display to open a window on (only SDL's " + driver +
                 " video driver started); run with --headless to play without a window";
        return DesktopOpenResult::NoDisplay;
    }
    // One missing side replaces both, since the fit keeps the portrait proportions.
    if (width <= 0 || height <= 0) {
        // If both bounds queries fail, the reference size stands in for the display and the window
        // gets 972 x 2106.
        SDL_Rect area{0, 0, ReferenceWidth, ReferenceHeight};
        if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
            SDL_GetDisplayBounds(0, &area);
        }
        // A margin for the title bar and panels.
        FitReference(area.w * 9 / 10, area.h * 9 / 10, width, height);
    }
    _window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) {
        _error = std::string("the window did not open: ") + SDL_GetError();
        return DesktopOpenResult::Failed;
    }
    // The software renderer is the second try and is not asked for vsync, so Pace alone times the
    // frames then.
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!_renderer) {
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!_renderer) {
        _error = std::string("no renderer for the window: ") + SDL_GetError();
        // With the window gone Step refuses to run and Shutdown sends no quit notice for a game
        // that never started.
        _window.reset();
        return DesktopOpenResult::Failed;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer.get(), &info) == 0) {
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("[Desktop] window ") + std::to_string(width) + "x" + std::to_string(height) +
                  " drawn by " + info.name + (_vsync ? " with vsync" : ""));
    }
    _frame = std::make_unique<FrameRenderer>(_renderer.get(), SpriteBook::Shared());
    FollowWindowSize();
    // Taken last, so the time spent opening is not counted into the first frame.
    _lastCounter = SDL_GetPerformanceCounter();
    return DesktopOpenResult::Opened;
}

// Screen gets output pixels while Input gets window units; on a high-density display a 400 x 800
// window can have 800 x 1600 pixels.
void DesktopBackend::FollowWindowSize() {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(_window.get(), &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(_renderer.get(), &pixelWidth, &pixelHeight) != 0 || pixelWidth <= 0) {
        pixelWidth = windowWidth;
        pixelHeight = windowHeight;
    }
    // Sizes of zero are ignored, and an unchanged size is not set again, as one resize can send
    // two events.
    if (pixelWidth > 0 && pixelHeight > 0 && (pixelWidth != Screen::Width() || pixelHeight != Screen::Height())) {
        Screen::SetSize(pixelWidth, pixelHeight);
    }
    _input.SetWindowSize(windowWidth, windowHeight);
}

void DesktopBackend::HandleEvent(const SDL_Event& event) {
    if (_input.Translate(event)) {
        return;
    }
    if (event.type == SDL_QUIT) {
        _closed = true;
        return;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: _closed = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: FollowWindowSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED: Application::NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: Application::NotifyPause(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
        default: break;
    }
}

bool DesktopBackend::Step() {
    // A quit requested during FrameLoop::Step still gets its frame drawn; the next call stops
    // here.
    if (!_window || _closed || Application::QuitRequested()) {
        return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    if (_closed) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    // The lower bound keeps the step above zero; a stall of two seconds advances the game by 0.25.
    seconds = std::clamp(seconds, 1e-4, MaxFrameSeconds);
    FrameLoop::Step(seconds);
    ++_framesRun;
    // Asked after the step, because the step may have moved the focus.
    SdlInput::FollowTextFocus(EventSystem::Focused() != nullptr);

    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    _frame->Render(width, height);
    SDL_RenderPresent(_renderer.get());
    Pace();
    return true;
}

// Runs after the present, so time spent waiting for vsync counts as used. At 60 frames a second
// with 5 ms spent, 11.67 ms are left and the delay is cut to 11.
void DesktopBackend::Pace() {
    const int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
    const double frameSeconds = 1.0 / rate;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - _lastCounter) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // A present that waited for vsync has used the frame up already; a virtual display (or a
    // faster screen than the rate) sleeps the rest. A millisecond of slack keeps vsync from
    // missing its next blank.
    if (spent < frameSeconds - 0.001) {
        SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
}

void DesktopBackend::Shutdown() {
    // The window doubles as the mark for the quit notice, so the destructor's second call sends
    // none.
    if (_window) {
        Application::NotifyQuit();
    }
    // Released from the inside out: the frame draws through the renderer, and the renderer belongs
    // to the window.
    _frame.reset();
    _renderer.reset();
    _window.reset();
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
    }
}

} // namespace Platform
