#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenSequence.h"

namespace Platform {

// Makes tweens and runs them: every running tween advances once per frame in the frame loop's
// Motion phase, by the frame's scaled delta (or the real one for unscaled tweens). A tween made
// during a frame's Motion phase first moves on the next frame; one made earlier in a frame moves
// in that frame. Start values are read when a tween starts (after its delay, or when its
// sequence reaches it); end values are the ones given here. Transform tweens target the
// transform's scene object: destroying it ends them quietly, and KillAllOf finds them by it.
class Tweens {
public:
    static Tween MoveTo(Transform& transform, Vector3 worldPosition, double seconds);
    static Tween LocalMoveTo(Transform& transform, Vector3 localPosition, double seconds);
    // Turns the local Euler angles (degrees) to the given ones, the shortest way round on each axis.
    static Tween LocalRotateTo(Transform& transform, Vector3 localEulerAngles, double seconds);
    static Tween ScaleTo(Transform& transform, Vector3 localScale, double seconds);
    static Tween ScaleTo(Transform& transform, float uniformScale, double seconds);

    // Any value through a getter and a setter (colours, alphas, layout values of the UI).
    // Pass the owner of the value as target so that its destruction ends the tween.
    static Tween Value(std::function<float()> get, std::function<void(float)> set, float to, double seconds,
                       const Object* target = nullptr);
    static Tween Value(std::function<int()> get, std::function<void(int)> set, int to, double seconds,
                       const Object* target = nullptr);
    static Tween Value(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, double seconds,
                       const Object* target = nullptr);
    static Tween Value(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, double seconds,
                       const Object* target = nullptr);
    static Tween Value(std::function<Color()> get, std::function<void(Color)> set, Color to, double seconds,
                       const Object* target = nullptr);

    // An empty sequence, running from the next frame (see TweenSequence).
    static TweenSequence Sequence();

    // Kills every running tween whose target is the object (tweens inside sequences too),
    // completing them first when asked. Returns how many were killed.
    static int KillAllOf(const Object* target, bool complete = false);
    static int KillAllOf(const Transform& transform, bool complete = false) {
        return KillAllOf(&transform.GetGameObject(), complete);
    }
    static bool IsTweening(const Object* target);
    static void KillAll(bool complete = false);
    // Running top-level tweens and sequences.
    static int ActiveCount();

private:
    static void Register(const std::shared_ptr<TweenDetail::Node>& node);
    static void Step();

    static inline std::vector<std::shared_ptr<TweenDetail::Node>> _running;
    static inline int _handlerId = 0;
    static inline bool _stepping = false;
};

} // namespace Platform
