#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

// A call placed at a time of a clip: either a function, or the name of a method that the
// components of the animated object answer through ClipEventReceiver.
struct ClipEvent {
    double time = 0;
    std::string method;
    std::function<void()> call;
};

// What the animation system knows of a clip: its name, length in seconds at speed 1, whether it
// repeats, and its events. Nothing is drawn from it.
struct AnimationClip {
    std::string name;
    double length = 0;
    bool loop = false;
    std::vector<ClipEvent> events;

    AnimationClip& AddEvent(double time, std::string method) {
        events.push_back(ClipEvent{time, std::move(method), nullptr});
        return *this;
    }
    AnimationClip& AddEvent(double time, std::function<void()> call) {
        events.push_back(ClipEvent{time, {}, std::move(call)});
        return *this;
    }
};

// Implemented by components that take clip events by method name.
class ClipEventReceiver {
public:
    virtual ~ClipEventReceiver() = default;
    // Runs the named method and returns true, or returns false when it has none of that name.
    virtual bool ReceiveClipEvent(const std::string& method) = 0;
};

} // namespace Platform
