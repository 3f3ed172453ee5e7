/*
 * Flips the switch, storing the new state before listeners run.
 */
#include "platform/ui/Toggle.h"

namespace Platform {

void Toggle::Tap() {
    if (!IsInteractable()) {
        return;
    }
    _isOn = !_isOn;
    _onValueChanged.Invoke(_isOn);
}

} // namespace Platform
