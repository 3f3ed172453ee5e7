#pragma once

#include <map>

#include "platform/core/Object.h"

namespace Platform {

class BoxCollider;
struct PointerEvent;

// Turns pointer presses and releases into taps on colliders seen through the main camera. It
// runs in the input phase at HandlerOrder, after the user interface (a lower order), and skips
// events already consumed; the events whose ray hits a collider it marks consumed in turn.
// A tap reaches the object's IPointerUpAsButtonHandler components once, when the nearest
// collider under the release is the one that was nearest under the press.
class TapDispatcher {
public:
    static constexpr int HandlerOrder = 0;

    // Adds the frame handler once; the first collider calls it, so scenes need not.
    static void Install();
    static void Uninstall();
    static bool IsInstalled() { return _handlerId != 0; }
    // Forgets presses in progress (tests, scene changes).
    static void Reset() { _pressed.clear(); }

private:
    static void ProcessFrame();
    static void Process(PointerEvent& event);
    static BoxCollider* HitUnder(const PointerEvent& event);
    static void Deliver(BoxCollider& collider);

    static inline int _handlerId = 0;
    // Collider pressed on, per pointer.
    static inline std::map<int, Ref<BoxCollider>> _pressed;
};

} // namespace Platform
