#pragma once

#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

// What the interface tests share: a clean world on the reference-sized portrait screen, and a
// stand-in for the board's tap handling.
namespace InterfaceTestSupport {

// Destroys every object, restarts the clocks and the input, and sets the 1080 x 2340 screen with
// no insets.
inline void ResetWorldAndScreen() {
    Platform::World::Instance().Reset();
    Platform::FrameLoop::ResetTime();
    Platform::EventSystem::Reset();
    Platform::Input::Clear();
    Platform::Screen::SetSafeAreaInsets({});
    Platform::Screen::SetSize(1080, 2340);
}

// Runs after the interface in the input phase, as the board's tap handling does, and records the
// pointer downs no interface element consumed.
class BoardDownRecorder {
public:
    BoardDownRecorder() = default;
    BoardDownRecorder(const BoardDownRecorder&) = delete;
    BoardDownRecorder& operator=(const BoardDownRecorder&) = delete;
    ~BoardDownRecorder() { Stop(); }

    void Start() {
        Stop();
        _handler = Platform::FrameLoop::AddHandler(Platform::FramePhase::Input, [this] {
            for (const Platform::PointerEvent& event : Platform::Input::PointerEvents()) {
                if (!event.consumed && event.phase == Platform::PointerPhase::Down) {
                    downs.push_back(event.position);
                }
            }
        });
        _started = true;
    }
    void Stop() {
        if (_started) {
            Platform::FrameLoop::RemoveHandler(_handler);
            _started = false;
        }
    }

    std::vector<Platform::Vector2> downs;

private:
    int _handler = 0;
    bool _started = false;
};

} // namespace InterfaceTestSupport
