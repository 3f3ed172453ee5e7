#pragma once

namespace Platform {

// Implemented by components of an object with a collider: called once when a tap was pressed
// and released over that collider (a release elsewhere calls nothing).
class IPointerUpAsButtonHandler {
public:
    virtual ~IPointerUpAsButtonHandler() = default;
    virtual void OnMouseUpAsButton() = 0;
};

} // namespace Platform
