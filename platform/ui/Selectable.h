#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// The tints of a control in its states.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    bool operator==(const ColorBlock&) const = default;
};

// A control the player taps (button, toggle, drop-down, text field). The event system finds the
// control as the nearest one at or above the graphic the pointer hit, presses it on pointer down
// and clicks it on release over the same control. A control that is not interactable still
// blocks the tap but ignores it.
class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled and in an active object.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return _pressed; }

    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    // The tint a renderer applies now: disabled, pressed or normal.
    Color CurrentColor() const;

    // Called by the event system.
    void SetPressed(bool pressed) { _pressed = pressed; }
    virtual void OnPointerClick() {}

    void OnDisable() override { _pressed = false; }

protected:
    Selectable() = default;
    Selectable(const Selectable& other)
        : Component(other), _interactable(other._interactable), _colors(other._colors) {}

private:
    bool _interactable = true;
    bool _pressed = false;
    ColorBlock _colors;
};

} // namespace Platform
