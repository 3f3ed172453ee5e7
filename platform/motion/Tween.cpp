/*
 * Writes the settings of a tween into the node its handles share, so a setting made through one
 * copy holds for the others. An empty handle skips the write, and each setter returns the handle
 * so that calls chain.
 */
#include "platform/motion/Tween.h"

namespace Platform {

Tween& Tween::SetDelay(double seconds) {
    // A NaN or infinite delay leaves the earlier one in place; a negative one becomes 0.
    if (_node && std::isfinite(seconds)) {
        _node->delay = seconds > 0 ? seconds : 0;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (_node) {
        _node->ease = ease;
        // Node::Shape prefers a curve to the ease, so a curve set earlier has to go for this ease
        // to show.
        _node->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (_node) {
        _node->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopMode mode) {
    if (_node) {
        // Zero loops would never show the tween at all; it plays once instead.
        _node->loops = count == 0 ? 1 : count;
        _node->loopMode = mode;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (_node) {
        _node->unscaledTime = unscaled;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (_node) {
        _node->SetTarget(target);
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (_node) {
        _node->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_node) {
        _node->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_node) {
        _node->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // Also false for a tween whose parent sequence has ended, which is then left as it is.
    if (IsActive()) {
        _node->Kill(complete);
    }
}

} // namespace Platform
