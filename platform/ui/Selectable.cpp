#include "platform/ui/Selectable.h"

namespace Platform {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) {
        _pressed = false; // a press in progress can no longer click
    }
}

Color Selectable::CurrentColor() const {
    if (!IsInteractable()) {
        return _colors.disabledColor;
    }
    return _pressed ? _colors.pressedColor : _colors.normalColor;
}

} // namespace Platform
