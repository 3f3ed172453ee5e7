/*
 * Raises the button's click event, but only while it is interactable.
 */
#include "platform/ui/Button.h"

namespace Platform {

void Button::Click() {
    if (!IsInteractable()) {
        return;
    }
    _onClick.Invoke();
}

} // namespace Platform
