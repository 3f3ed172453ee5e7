#pragma once

#include <functional>

#include "platform/motion/Tween.h"

namespace Platform {

// A tween made of tweens and calls on one timeline (Tweens::Sequence() makes one). A tween added
// here leaves the manager's own list and plays when the sequence reaches it; its delay and loops
// (forever counts as once) are part of its slot, and it follows the sequence's clock (scaled or
// not). A sequence's own loops always restart (yoyo reads as restart): every pass runs its calls
// again and its tweens from the start values they took in the first pass. Build it fully before
// the next frame.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<TweenDetail::SequenceNode> node);

    // After everything so far.
    TweenSequence& Then(const Tween& tween);
    // At the same time as the tween (or call) added last with Then, At or ThenCall.
    TweenSequence& With(const Tween& tween);
    // At `seconds` from the sequence's start; the end grows when needed.
    TweenSequence& At(double seconds, const Tween& tween);
    // A pause after everything so far.
    TweenSequence& ThenWait(double seconds);
    // A call after everything so far.
    TweenSequence& ThenCall(std::function<void()> call);
    // A call at `seconds` from the start.
    TweenSequence& CallAt(double seconds, std::function<void()> call);

private:
    TweenDetail::SequenceNode* Sequence() const;
    bool Adopt(const Tween& tween);
};

} // namespace Platform
