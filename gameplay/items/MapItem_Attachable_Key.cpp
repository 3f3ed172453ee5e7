/*
 * Passes taps on a key to the class-wide OnKeyClicked event and runs the pop-in scaling. DoInit
 * binds the tap, DoActive starts the tween, and StopScaleTween ends it on hiding, on a new init
 * and before the pool collects the key.
 */
#include "gameplay/items/MapItem_Attachable_Key.h"

#include "gameplay/items/MapItemClickHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/motion/Tweens.h"

namespace Pennfold::Gameplay {

void MapItem_Attachable_Key::SetClickHandler(MapItemClickHandler* clickHandler) {
    _clickHandler = Platform::Ref<MapItemClickHandler>(clickHandler);
}

void MapItem_Attachable_Key::DoInit(RuntimeDataPtr mapItemRuntimeData) {
    MapItemBase::DoInit(std::move(mapItemRuntimeData));
    StopScaleTween();
    if (MapItemClickHandler* clickHandler = _clickHandler.Get()) {
        // Bound under this key as owner, so a reused key never binds twice.
        clickHandler->OnMouseUpAsButtonEvent.RemoveOwner(this);
        // The lambda holds a handle, so a tap that comes after the key is destroyed raises
        // nothing.
        clickHandler->OnMouseUpAsButtonEvent.Add(this, [self = Platform::Ref<MapItem_Attachable_Key>(this)] {
            if (MapItem_Attachable_Key* key = self.Get()) {
                OnKeyClicked.Invoke(key);
            }
        });
    }
}

void MapItem_Attachable_Key::DoActive(bool value) {
    Platform::GameObject& object = GetGameObject();
    if (!value) {
        StopScaleTween();
        object.SetActive(false);
        return;
    }
    // Returning here keeps a running pop-in from jumping back to scale zero.
    if (object.ActiveInHierarchy()) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    // Set before activation, so the key does not show at its old scale first.
    transform.SetLocalScale(Platform::Vector3::Zero());
    object.SetActive(true);
    _tweenScale.value = Platform::Tweens::ScaleTo(transform, 1.0f, _tweenSettingsScale.duration);
    _tweenSettingsScale.ApplyTo(_tweenScale.value);
}

void MapItem_Attachable_Key::RemapReferences(const Platform::ObjectRemap& remap) {
    MapItemBase::RemapReferences(remap);
    remap.Apply(_clickHandler);
}

void MapItem_Attachable_Key::OnPoolPreCollectedThis() {
    StopScaleTween();
}

void MapItem_Attachable_Key::StopScaleTween() {
    // The scale stays where it stood; the next pop-in sets it to zero itself.
    _tweenScale.value.Kill(false);
    _tweenScale.value = Platform::Tween();
}

} // namespace Pennfold::Gameplay
