#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

class RectTransform;

// Something drawn in a canvas: a colour, and whether it catches the pointer. A raycast target
// blocks whatever lies below it, even when nothing on it reacts to taps and even when it is fully
// transparent (an invisible button still works).
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The object's RectTransform, added when missing (a graphic is always laid out).
    RectTransform& GetRectTransform();

    void Awake() override { GetRectTransform(); }

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

} // namespace Platform
