#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// A highlight drawn around the renderers of its object while the component is enabled (and the
// object active); switching it is the component's enabled flag.
class Outline : public CloneableComponent<Outline> {
public:
    Color OutlineColor() const { return _color; }
    void SetOutlineColor(Color color) { _color = color; }
    // Width in screen pixels.
    float OutlineWidth() const { return _width; }
    void SetOutlineWidth(float width) { _width = width; }
    bool IsShown() const { return IsActiveAndEnabled(); }

private:
    Color _color = Color::White();
    float _width = 4.0f;
};

} // namespace Platform
