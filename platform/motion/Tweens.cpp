/*
 * Creates tweens and drives them from one shared list. The factories wrap a getter, a setter and
 * an end value in a node, and Register puts it in _running, hooking Step into the frame loop the
 * first time. Step advances a snapshot of that list, then sweeps out nodes that are finished,
 * killed or taken over by a sequence. Until that sweep such nodes are still listed, which is why
 * the queries and kills filter on IsActive and inSequence.
 */
#include "platform/motion/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Platform {

namespace {

// Order in the Motion phase: tweens move before animators sample.
constexpr int TweenPhaseOrder = 0;

// fmod keeps the sign and leaves a value between -360 and 360, which is then folded into -180 to
// 180. From 350 to 10 gives -340, then 20; from 10 to 350 gives 340, then -20. Exactly half a turn
// keeps the direction of to - from.
float ShortestDelta(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

// Builds the node without registering it, so the caller must pass it to Register or it never
// moves.
template <class T, class Get, class Set>
Tween MakeValue(Get get, Set set, T to, double seconds, const Object* target,
                typename TweenDetail::ValueNode<T>::EndResolver resolve = nullptr) {
    auto node = std::make_shared<TweenDetail::ValueNode<T>>(std::move(get), std::move(set), to, seconds,
                                                            std::move(resolve));
    node->SetTarget(target);
    return Tween(node);
}

} // namespace

void Tweens::Register(const std::shared_ptr<TweenDetail::Node>& node) {
    // Zero means no handler yet. The handler stays hooked when the list runs empty, so later
    // tweens reuse it.
    if (_handlerId == 0) {
        _handlerId = FrameLoop::AddHandler(FramePhase::Motion, &Tweens::Step, TweenPhaseOrder);
    }
    _running.push_back(node);
}

Tween Tweens::MoveTo(Transform& transform, Vector3 worldPosition, double seconds) {
    // The lambdas keep a bare pointer to the transform. The scene object set as target is what
    // ends the tween when the transform goes away.
    Transform* t = &transform;
    Tween tween = MakeValue<Vector3>([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); },
                                     worldPosition, seconds, &transform.GetGameObject());
    Register(tween.Node());
    return tween;
}

Tween Tweens::LocalMoveTo(Transform& transform, Vector3 localPosition, double seconds) {
    Transform* t = &transform;
    Tween tween = MakeValue<Vector3>([t] { return t->LocalPosition(); },
                                     [t](const Vector3& v) { t->SetLocalPosition(v); }, localPosition, seconds,
                                     &transform.GetGameObject());
    Register(tween.Node());
    return tween;
}

Tween Tweens::LocalRotateTo(Transform& transform, Vector3 localEulerAngles, double seconds) {
    Transform* t = &transform;
    // The end is worked out from the start value, so it may leave the 0 to 360 range: from 350 to
    // 10 it becomes 370, and the angle passes through 360 instead of turning back through 180.
    auto shortest = [](const Vector3& from, const Vector3& to) {
        return Vector3{from.x + ShortestDelta(from.x, to.x), from.y + ShortestDelta(from.y, to.y),
                       from.z + ShortestDelta(from.z, to.z)};
    };
    Tween tween = MakeValue<Vector3>([t] { return t->LocalEulerAngles(); },
                                     [t](const Vector3& v) { t->SetLocalEulerAngles(v); }, localEulerAngles,
                                     seconds, &transform.GetGameObject(), shortest);
    Register(tween.Node());
    return tween;
}

Tween Tweens::ScaleTo(Transform& transform, Vector3 localScale, double seconds) {
    Transform* t = &transform;
    Tween tween = MakeValue<Vector3>([t] { return t->LocalScale(); },
                                     [t](const Vector3& v) { t->SetLocalScale(v); }, localScale, seconds,
                                     &transform.GetGameObject());
    Register(tween.Node());
    return tween;
}

Tween Tweens::ScaleTo(Transform& transform, float uniformScale, double seconds) {
    // The other overload registers the tween; doing it here as well would advance it twice a
    // frame.
    return ScaleTo(transform, Vector3{uniformScale, uniformScale, uniformScale}, seconds);
}

// Without a target no object's destruction ends the tween, so whatever get and set refer to must
// outlive it.
Tween Tweens::Value(std::function<float()> get, std::function<void(float)> set, float to, double seconds,
                    const Object* target) {
    Tween tween = MakeValue<float>(std::move(get), std::move(set), to, seconds, target);
    Register(tween.Node());
    return tween;
}

Tween Tweens::Value(std::function<int()> get, std::function<void(int)> set, int to, double seconds,
                    const Object* target) {
    Tween tween = MakeValue<int>(std::move(get), std::move(set), to, seconds, target);
    Register(tween.Node());
    return tween;
}

Tween Tweens::Value(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, double seconds,
                    const Object* target) {
    Tween tween = MakeValue<Vector2>(std::move(get), std::move(set), to, seconds, target);
    Register(tween.Node());
    return tween;
}

Tween Tweens::Value(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, double seconds,
                    const Object* target) {
    Tween tween = MakeValue<Vector3>(std::move(get), std::move(set), to, seconds, target);
    Register(tween.Node());
    return tween;
}

Tween Tweens::Value(std::function<Color()> get, std::function<void(Color)> set, Color to, double seconds,
                    const Object* target) {
    Tween tween = MakeValue<Color>(std::move(get), std::move(set), to, seconds, target);
    Register(tween.Node());
    return tween;
}

TweenSequence Tweens::Sequence() {
    auto node = std::make_shared<TweenDetail::SequenceNode>();
    // A linear ease keeps the timeline's clock even, so a child placed at 2 s is reached at 2 s.
    node->ease = Ease::Linear;
    Register(node);
    return TweenSequence(node);
}

int Tweens::KillAllOf(const Object* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    // A completion may start new tweens; they are not part of this kill.
    auto running = _running;
    for (auto& node : running) {
        // IsActive is asked again for each node, as a completion earlier in this loop may have
        // killed it. Nodes in a sequence are left to KillTarget on that sequence, so they are not
        // handled twice.
        if (!node->IsActive() || node->inSequence) {
            continue;
        }
        if (node->Targets(target)) {
            node->Kill(complete);
            ++killed;
        } else if (auto* sequence = dynamic_cast<TweenDetail::SequenceNode*>(node.get())) {
            sequence->KillTarget(target, complete);
        }
    }
    return killed;
}

bool Tweens::IsTweening(const Object* target) {
    return std::any_of(_running.begin(), _running.end(), [target](const auto& node) {
        // A killed node stays listed until Step's sweep, so being in the list does not mean it
        // still runs.
        return node->IsActive() && !node->inSequence && node->Targets(target);
    });
}

void Tweens::KillAll(bool complete) {
    auto running = _running;
    for (auto& node : running) {
        if (!node->inSequence) {
            node->Kill(complete);
        }
    }
    // During Step a tween's own callback may be what called this, and releasing it now could
    // destroy the function being run. The sweep at the end of Step does the cleanup then.
    if (!_stepping) {
        for (auto& node : _running) {
            node->ReleaseCallbacks();
        }
        _running.clear();
    }
}

int Tweens::ActiveCount() {
    return static_cast<int>(std::count_if(_running.begin(), _running.end(), [](const auto& node) {
        return node->IsActive() && !node->inSequence;
    }));
}

void Tweens::Step() {
    _stepping = true;
    // A snapshot: tweens made by callbacks wait for the next frame.
    auto running = _running;
    for (auto& node : running) {
        // A callback earlier in this loop may have killed a later node of the snapshot or put it
        // in a sequence.
        if (!node->IsActive() || node->inSequence) {
            continue;
        }
        node->elapsed += node->unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // Goto takes the total time, not the frame's step: with 0.5 s played and a 0.1 s frame it
        // gets 0.6. True means the tween has reached its end.
        if (node->Goto(node->elapsed)) {
            node->finished = true;
        }
    }
    _stepping = false;
    // The snapshot shares ownership, so it is emptied first; otherwise swept nodes would live on
    // until the function returns.
    running.clear();
    std::erase_if(_running, [](const std::shared_ptr<TweenDetail::Node>& node) {
        // Tested before killed and finished: an adopted tween must keep its callbacks, because its
        // sequence still has to play it.
        if (node->inSequence) {
            return true; // owned by its sequence now
        }
        if (node->killed || node->finished) {
            node->ReleaseCallbacks();
            return true;
        }
        return false;
    });
}

} // namespace Platform
