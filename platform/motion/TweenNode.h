#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/motion/AnimationCurve.h"
#include "platform/motion/Ease.h"

namespace Platform {

// How a tween with several loops runs each loop after the first.
enum class LoopMode {
    Restart, // from the start again
    Yoyo,    // backwards every second loop
};

// The tween most libraries would pick with no ease given.
constexpr Ease DefaultEase = Ease::OutQuad;

namespace TweenDetail {

// The running state of one tween or sequence. Owned by the tween manager (top level) or by the
// sequence it was added to; handles share it so they never dangle.
class Node {
public:
    virtual ~Node() = default;

    double delay = 0;
    int loops = 1; // below 0: forever (once inside a sequence)
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = DefaultEase;
    std::optional<AnimationCurve> curve;
    bool unscaledTime = false;
    const Object* target = nullptr; // identity only, never dereferenced
    std::shared_ptr<ObjectLife> targetLife;
    std::function<void()> onStart, onUpdate, onComplete;

    bool killed = false;
    bool finished = false;
    bool started = false;
    bool completedPass = false; // onComplete ran for the current pass of the parent sequence
    bool inSequence = false;
    std::weak_ptr<Node> parent;
    double elapsed = 0; // top level only: time since it was made, delay included

    void SetTarget(const Object* object) {
        target = object;
        targetLife = object != nullptr ? object->Life() : nullptr;
    }
    bool TargetGone() const { return targetLife != nullptr && !targetLife->alive; }
    // A destroyed target's address may be taken by a new object; it never matches.
    bool Targets(const Object* object) const { return object != nullptr && target == object && !TargetGone(); }
    bool IsActive() const {
        if (killed || finished) {
            return false;
        }
        if (!inSequence) {
            return true;
        }
        auto owner = parent.lock();
        return owner != nullptr && owner->IsActive();
    }

    // Length of one loop.
    virtual double Duration() const = 0;
    // Time from its start in a sequence to its end: delay and every loop.
    double Span() const { return delay + Duration() * (loops < 0 ? 1 : loops); }

    // Shows the node at `local` seconds since it began (delay included). True once at its end.
    bool Goto(double local) {
        if (killed || TargetGone()) {
            killed = true;
            return true;
        }
        if (local < delay) {
            return false;
        }
        if (!Begin()) {
            return true;
        }
        double body = local - delay;
        double length = Duration();
        bool forever = loops < 0 && !inSequence;
        int count = loops < 0 ? 1 : loops;
        if (length <= 0 || (!forever && body >= length * count)) {
            Finish();
            return true;
        }
        double index = std::floor(body / length);
        Render(static_cast<int>(index), body - index * length);
        Notify(onUpdate);
        return killed;
    }

    // Jumps to the end: the last loop's end values, then onComplete (once per pass).
    void Finish() {
        if (killed || TargetGone()) {
            killed = true;
            return;
        }
        if (!Begin()) {
            return;
        }
        RenderEnd();
        Notify(onUpdate);
        if (!completedPass && !killed) {
            completedPass = true;
            Notify(onComplete);
        }
    }

    void Kill(bool complete) {
        if (killed || finished) {
            return;
        }
        if (complete) {
            Finish();
        }
        killed = true;
    }

    // Lets a restarted sequence pass play this node again (start values are kept).
    virtual void ResetPass() { completedPass = false; }

    // Progress through one loop after the ease (or curve).
    float Shape(double fraction) const {
        float t = static_cast<float>(fraction);
        if (curve) {
            float first = curve->FirstKeyTime();
            float last = curve->LastKeyTime();
            return curve->Evaluate(first + (last - first) * t);
        }
        return ApplyEase(ease, t);
    }
    // True when the last loop ends where the first began (yoyo with an even count).
    bool EndsAtStart() const { return loopMode == LoopMode::Yoyo && loops > 0 && loops % 2 == 0; }

    void ReleaseCallbacks() {
        onStart = nullptr;
        onUpdate = nullptr;
        onComplete = nullptr;
        ReleaseOwnCallbacks();
    }

protected:
    virtual void Capture() {}
    virtual void Render(int loopIndex, double withinLoop) = 0;
    virtual void RenderEnd() = 0;
    virtual void ReleaseOwnCallbacks() {}

    // A callback may kill this node (or destroy its target); copy it first so that a handle
    // replacing it meanwhile does not free the closure that is running.
    void Notify(const std::function<void()>& callback) {
        if (callback && !killed) {
            auto copy = callback;
            copy();
        }
    }

private:
    // Captures the start values the first time the node is reached; false when it got killed.
    bool Begin() {
        if (!started) {
            started = true;
            Capture();
            Notify(onStart);
        }
        return !killed;
    }
};

template <class T> T Interpolate(const T& from, const T& to, float t) { return from + (to - from) * t; }
template <> inline int Interpolate<int>(const int& from, const int& to, float t) {
    return static_cast<int>(std::lround(static_cast<double>(from) + (static_cast<double>(to) - from) * t));
}
template <> inline Color Interpolate<Color>(const Color& from, const Color& to, float t) {
    return Color::Lerp(from, to, t);
}

// A value read through a getter when the tween starts and written through a setter each frame.
template <class T> class ValueNode final : public Node {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Turns the requested end into the one to reach from the captured start (the shortest turn).
    using EndResolver = std::function<T(const T& from, const T& to)>;

    ValueNode(Getter get, Setter set, T to, double seconds, EndResolver resolve = nullptr)
        : _get(std::move(get)), _set(std::move(set)), _resolve(std::move(resolve)), _to(to), _end(to),
          _duration(seconds > 0 && std::isfinite(seconds) ? seconds : 0) {}

    double Duration() const override { return _duration; }

protected:
    void Capture() override {
        _from = _get ? _get() : _to;
        _end = _resolve ? _resolve(_from, _to) : _to;
    }
    void Render(int loopIndex, double withinLoop) override {
        double fraction = withinLoop / _duration;
        if (loopMode == LoopMode::Yoyo && loopIndex % 2 == 1) {
            fraction = 1 - fraction;
        }
        Write(Shape(fraction));
    }
    void RenderEnd() override { Write(EndsAtStart() ? Shape(0) : Shape(1)); }
    void ReleaseOwnCallbacks() override {
        _get = nullptr;
        _set = nullptr;
        _resolve = nullptr;
    }

private:
    void Write(float progress) {
        if (!_set) {
            return;
        }
        // The ends are written exactly, free of rounding in the blend; the end as it was asked
        // for (a turn the short way round ends on the angles given, not on an equal one).
        if (progress == 0.0f) {
            _set(_from);
        } else if (progress == 1.0f) {
            _set(_to);
        } else {
            _set(Interpolate(_from, _end, progress));
        }
    }

    Getter _get;
    Setter _set;
    EndResolver _resolve;
    T _to;
    T _from{};
    T _end;
    double _duration;
};

// A timeline of tweens and calls, each at its own start time.
class SequenceNode final : public Node {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<Node> node;  // a tween, or
        std::function<void()> call;  // a call
        bool called = false;
    };

    double Duration() const override;
    void Add(double at, std::shared_ptr<Node> node);
    void AddCall(double at, std::function<void()> call);
    void ExtendTo(double end) { _fixedEnd = std::max(_fixedEnd, end); }
    const std::vector<Item>& Items() const { return _items; }
    void ResetPass() override;
    // Kills the tweens of a target inside this sequence (and nested ones).
    void KillTarget(const Object* object, bool complete);

    double lastStart = 0; // where a joined tween starts

protected:
    void Render(int loopIndex, double withinLoop) override;
    void RenderEnd() override;
    void ReleaseOwnCallbacks() override;

private:
    void RenderItems(double position);

    std::vector<Item> _items; // by start time, then by the order they were added
    double _fixedEnd = 0;
    int _pass = -1;
};

} // namespace TweenDetail
} // namespace Platform
