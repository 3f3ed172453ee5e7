/*
 * Plays a sequence's timeline of tweens and calls. Node::Goto turns time into a loop index and a
 * position for Render, which closes the open pass when the index changes; RenderItems then moves
 * the due tweens to their local time and runs the due calls. The called and completedPass flags
 * keep an item from running twice in a pass, and ResetPass clears them for the next.
 */
#include "platform/motion/TweenNode.h"

#include <algorithm>

namespace Platform::TweenDetail {

double SequenceNode::Duration() const {
    double end = _fixedEnd;
    for (const Item& item : _items) {
        // A tween at 1 with a delay of 0.5 and two loops of 2 s ends at 1 + 0.5 + 4 = 5.5.
        end = std::max(end, item.at + (item.node ? item.node->Span() : 0.0));
    }
    return end;
}

void SequenceNode::Add(double at, std::shared_ptr<Node> node) {
    // The upper bound lies after items of an equal start time, which keeps those in the order they
    // were added.
    auto where = std::upper_bound(_items.begin(), _items.end(), at,
                                  [](double time, const Item& item) { return time < item.at; });
    _items.insert(where, Item{at, std::move(node), nullptr, false});
}

void SequenceNode::AddCall(double at, std::function<void()> call) {
    auto where = std::upper_bound(_items.begin(), _items.end(), at,
                                  [](double time, const Item& item) { return time < item.at; });
    _items.insert(where, Item{at, nullptr, std::move(call), false});
    ExtendTo(at);
}

void SequenceNode::ResetPass() {
    Node::ResetPass();
    for (Item& item : _items) {
        item.called = false;
        if (item.node) {
            item.node->ResetPass();
        }
    }
}

void SequenceNode::KillTarget(const Object* object, bool complete) {
    for (Item& item : _items) {
        if (!item.node) {
            continue;
        }
        if (item.node->Targets(object)) {
            item.node->Kill(complete);
        } else if (auto* nested = dynamic_cast<SequenceNode*>(item.node.get())) {
            nested->KillTarget(object, complete);
        }
    }
}

void SequenceNode::Render(int loopIndex, double withinLoop) {
    // In a 2 s sequence, a step from 1.9 to 2.1 arrives as loop 1 at 0.1: the items left up to 2
    // run first, then the flags clear and the new pass starts.
    if (loopIndex != _pass) {
        if (_pass >= 0) {
            // Close the pass that wrapped: its remaining tweens end and its calls run.
            RenderItems(Duration());
            if (killed) {
                return;
            }
            ResetPass();
        }
        _pass = loopIndex;
    }
    RenderItems(withinLoop);
}

void SequenceNode::RenderEnd() {
    if (_pass < 0) {
        _pass = 0;
    }
    RenderItems(Duration());
}

void SequenceNode::RenderItems(double position) {
    // Indexes, not iterators: a call may add to a sequence (a new one, or even this one).
    for (size_t i = 0; i < _items.size() && !killed; ++i) {
        Item& item = _items[i];
        if (position < item.at) {
            continue;
        }
        if (item.node) {
            // Holds the tween while its callbacks run, since one that adds to this sequence can
            // move the list and leave item dangling.
            std::shared_ptr<Node> node = item.node;
            if (!node->killed && !node->completedPass) {
                node->Goto(position - item.at);
            }
        } else if (!item.called) {
            // Set before the call runs, so a call that leads back into this sequence is not run
            // again; the copy below outlives a move of the list.
            item.called = true;
            auto call = item.call;
            if (call) {
                call();
            }
        }
    }
}

// A closure may hold a handle to its own tween or sequence; dropping the closures breaks such
// ownership cycles, through nested sequences too.
void SequenceNode::ReleaseOwnCallbacks() {
    for (Item& item : _items) {
        item.call = nullptr;
        if (item.node) {
            item.node->ReleaseCallbacks();
        }
    }
}

} // namespace Platform::TweenDetail
