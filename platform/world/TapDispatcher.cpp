/*
 * Matches each pointer's press with its release and calls the tap handlers of the collider hit by
 * both. ProcessFrame feeds the frame's events to Process, which ray casts through the main camera
 * and remembers the pressed collider by pointer id. Deliver then calls the handlers on that
 * collider's object.
 */
#include "platform/world/TapDispatcher.h"

#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics.h"
#include "platform/world/PointerHandlers.h"

namespace Platform {

void TapDispatcher::Install() {
    // A handler id of zero means not installed, so every collider may call this as it is enabled.
    if (_handlerId == 0) {
        _handlerId = FrameLoop::AddHandler(FramePhase::Input, &TapDispatcher::ProcessFrame, HandlerOrder);
    }
}

void TapDispatcher::Uninstall() {
    if (_handlerId != 0) {
        FrameLoop::RemoveHandler(_handlerId);
        _handlerId = 0;
    }
    _pressed.clear();
}

void TapDispatcher::ProcessFrame() {
    // By index: a tap handler may push new input, which only lands in a later frame.
    auto& events = Input::PointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        Process(events[i]);
    }
}

void TapDispatcher::Process(PointerEvent& event) {
    if (event.phase == PointerPhase::Move) {
        return;
    }
    if (event.consumed) {
        // The interface took this press or release: no board tap may come of it.
        _pressed.erase(event.pointerId);
        return;
    }
    BoxCollider* hit = HitUnder(event);
    if (hit != nullptr) {
        // Set on the queued event itself, and also for a release that completes no tap.
        event.consumed = true;
    }
    if (event.phase == PointerPhase::Down) {
        // A press on empty space is stored as null, and a new press replaces any older entry for
        // the same pointer.
        _pressed[event.pointerId] = Ref<BoxCollider>(hit);
        return;
    }
    auto pressed = _pressed.find(event.pointerId);
    if (pressed == _pressed.end()) {
        return;
    }
    BoxCollider* pressedOn = pressed->second.Get();
    // Erased before delivery, because a handler may call Reset or Uninstall and clear the map.
    _pressed.erase(pressed);
    if (hit != nullptr && hit == pressedOn) {
        Deliver(*hit);
    }
}

BoxCollider* TapDispatcher::HitUnder(const PointerEvent& event) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    Ray ray = camera->ScreenPointToRay(event.position);
    // The ray starts at the near plane, so the range is far minus near: 1000 and 0.3 give 999.7.
    std::optional<RaycastHit> hit = Physics::Raycast(ray, camera->FarClipPlane() - camera->NearClipPlane());
    return hit ? hit->collider : nullptr;
}

void TapDispatcher::Deliver(BoxCollider& collider) {
    // Handlers may destroy objects or add components; take handles first.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : collider.GetGameObject().Components()) {
        if (dynamic_cast<IPointerUpAsButtonHandler*>(component.get()) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        // Checked again for each receiver, since an earlier handler may have destroyed or disabled
        // it.
        if (component != nullptr && component->IsActiveAndEnabled()) {
            dynamic_cast<IPointerUpAsButtonHandler*>(component)->OnMouseUpAsButton();
        }
    }
}

} // namespace Platform
