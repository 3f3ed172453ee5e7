#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

// An on/off switch. A tap flips it and raises OnValueChanged with the new state; code that
// shows a stored value uses SetIsOn, which changes the state without raising anything, so
// showing a setting never reads as the player changing it.
class Toggle : public CloneableComponent<Toggle, Selectable> {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { _isOn = value; }
    UIEvent<bool>& OnValueChanged() { return _onValueChanged; }

    // Flips as a tap would: nothing when not interactable.
    void Tap();
    void OnPointerClick() override { Tap(); }

private:
    bool _isOn = true;
    UIEvent<bool> _onValueChanged;
};

} // namespace Platform
