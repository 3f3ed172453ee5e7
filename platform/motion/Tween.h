#pragma once

#include <functional>
#include <memory>

#include "platform/motion/TweenNode.h"

namespace Platform {

// A handle to a running tween (made by the Tweens functions). Copies share the tween; a handle
// to a finished or killed tween (or an empty handle) reads inactive and ignores every call, so it
// never dangles. Settings are meant to be given before the tween starts (before the next frame).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenDetail::Node> node) : _node(std::move(node)) {}

    // Running, or waiting for its delay; false once finished, killed or ended with its target.
    bool IsActive() const { return _node != nullptr && _node->IsActive(); }
    explicit operator bool() const { return IsActive(); }

    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // Progress follows the curve read over its keys' time range (a curve from (0, 0) to (1, 1)
    // reads like Linear); values outside 0..1 overshoot.
    Tween& SetEase(AnimationCurve curve);
    // count below 0 loops forever (inside a sequence such a tween plays once).
    Tween& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    // Counts real frame time, unaffected by the time scale.
    Tween& SetUnscaledTime(bool unscaled = true);
    // The object whose destruction ends the tween quietly and that KillAllOf finds it by.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it stands, or (complete) jumps to its end values and runs its completion.
    void Kill(bool complete = false);

    // Length of one loop, and of everything with delay and loops.
    double Duration() const { return _node ? _node->Duration() : 0.0; }
    double TotalDuration() const { return _node ? _node->Span() : 0.0; }
    const Object* Target() const { return _node ? _node->target : nullptr; }

    const std::shared_ptr<TweenDetail::Node>& Node() const { return _node; }

protected:
    std::shared_ptr<TweenDetail::Node> _node;
};

} // namespace Platform
