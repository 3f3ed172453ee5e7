/*
 * Holds handles to one item view's widgets and the slot its flight ends at; it does no animating
 * itself. UIChestReward makes the view, fills the icon and amount and sets the slot, then reads
 * the slot back when the chest opens.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// One reward of the chest reward screen: its icon and amount, and the slot it flies to.
class UIChestReward_ItemReward : public Platform::Component {
public:
    struct Elements {
        Platform::RectTransform* rectTransform = nullptr;
        Platform::Image* itemIcon = nullptr;
        Platform::Text* itemAmount = nullptr;
    };
    void SetElements(const Elements& elements) {
        _rectTransform = elements.rectTransform;
        _itemIcon = elements.itemIcon;
        _itemAmount = elements.itemAmount;
    }

    Platform::RectTransform* rectTransform() const { return _rectTransform.Get(); }
    Platform::Image* itemIcon() const { return _itemIcon.Get(); }
    Platform::Text* itemAmount() const { return _itemAmount.Get(); }
    Platform::GameObject* targetSlot() const { return _targetSlot.Get(); }
    // Setting the slot moves and reparents nothing. Null is allowed: the item then grows in place
    // without flying.
    void SetTargetSlot(Platform::GameObject* value) { _targetSlot = value; }

private:
    Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<Platform::Image> _itemIcon;
    Platform::Ref<Platform::Text> _itemAmount;
    Platform::Ref<Platform::GameObject> _targetSlot;
};
