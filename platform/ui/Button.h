#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

// A tappable control that raises OnClick once per press and release over it. A cloned button
// keeps its listeners (they still call what they called in the original), in a list of its own.
class Button : public CloneableComponent<Button, Selectable> {
public:
    UIEvent<>& OnClick() { return _onClick; }

    // Clicks as a tap would: nothing when the button is not interactable.
    void Click();
    void OnPointerClick() override { Click(); }

private:
    UIEvent<> _onClick;
};

} // namespace Platform
