/*
 * Builds a timeline by placing tweens and calls on the SequenceNode behind the handle. The builder
 * methods get that node from Sequence(), which is null once the sequence is inactive; they then
 * change nothing and still return the handle, so a chain goes on. A tween first passes Adopt,
 * which marks it as owned. Then and ThenCall place at Duration(), the current end, while With
 * reuses lastStart.
 */
#include "platform/motion/TweenSequence.h"

#include <cmath>

#include "platform/core/Log.h"

namespace Platform {

TweenSequence::TweenSequence(std::shared_ptr<TweenDetail::SequenceNode> node) : Tween(std::move(node)) {}

TweenDetail::SequenceNode* TweenSequence::Sequence() const {
    return IsActive() ? static_cast<TweenDetail::SequenceNode*>(_node.get()) : nullptr;
}

// Takes a fresh top-level tween into this sequence; anything else is refused with a warning,
// because a tween can only be on one timeline and a running one has already shown values.
bool TweenSequence::Adopt(const Tween& tween) {
    auto* sequence = Sequence();
    if (sequence == nullptr) {
        return false;
    }
    const auto& node = tween.Node();
    if (node == nullptr || !node->IsActive()) {
        Log::Warning("[TweenSequence] a tween that is not running cannot be added");
        return false;
    }
    if (node->inSequence || node->started || node->elapsed > 0 || node.get() == sequence) {
        Log::Warning("[TweenSequence] a tween already playing or in a sequence cannot be added");
        return false;
    }
    // Adding an ancestor would close a loop. With B inside A, B.Then(A) climbs from B to its
    // parent A, finds the tween itself and refuses.
    for (auto owner = sequence->parent.lock(); owner != nullptr; owner = owner->parent.lock()) {
        if (owner == node) {
            Log::Warning("[TweenSequence] a sequence cannot be added inside itself");
            return false;
        }
    }
    // From here on Tweens::Step skips the node and drops it from its list, so the caller must
    // place it on the timeline.
    node->inSequence = true;
    node->parent = _node;
    return true;
}

TweenSequence& TweenSequence::Then(const Tween& tween) {
    if (auto* sequence = Sequence(); sequence != nullptr && Adopt(tween)) {
        // Read before Add, which may lengthen the sequence: after 2 s of content the tween starts
        // at 2, and so does a following With.
        double at = sequence->Duration();
        sequence->lastStart = at;
        sequence->Add(at, tween.Node());
    }
    return *this;
}

TweenSequence& TweenSequence::With(const Tween& tween) {
    if (auto* sequence = Sequence(); sequence != nullptr && Adopt(tween)) {
        sequence->Add(sequence->lastStart, tween.Node());
    }
    return *this;
}

TweenSequence& TweenSequence::At(double seconds, const Tween& tween) {
    // Tested before Adopt, so a tween given a NaN or infinite time is not marked as owned without
    // a place.
    if (!std::isfinite(seconds)) {
        return *this;
    }
    if (auto* sequence = Sequence(); sequence != nullptr && Adopt(tween)) {
        double at = seconds > 0 ? seconds : 0;
        sequence->lastStart = at;
        sequence->Add(at, tween.Node());
    }
    return *this;
}

TweenSequence& TweenSequence::ThenWait(double seconds) {
    if (auto* sequence = Sequence(); sequence != nullptr && std::isfinite(seconds) && seconds > 0) {
        // lastStart stays put, so With after a wait still joins the earlier tween.
        sequence->ExtendTo(sequence->Duration() + seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::ThenCall(std::function<void()> call) {
    if (auto* sequence = Sequence()) {
        double at = sequence->Duration();
        sequence->lastStart = at;
        sequence->AddCall(at, std::move(call));
    }
    return *this;
}

TweenSequence& TweenSequence::CallAt(double seconds, std::function<void()> call) {
    if (auto* sequence = Sequence(); sequence != nullptr && std::isfinite(seconds)) {
        sequence->AddCall(seconds > 0 ? seconds : 0, std::move(call));
    }
    return *this;
}

} // namespace Platform
