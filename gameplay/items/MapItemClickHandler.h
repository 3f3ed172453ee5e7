#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/world/PointerHandlers.h"

// Sits on an item's collider and turns a tap on it (pressed and released over that collider)
// into OnMouseUpAsButtonEvent, which the item binds its own tap handler to.
class MapItemClickHandler : public Platform::CloneableComponent<MapItemClickHandler>,
                            public Platform::IPointerUpAsButtonHandler {
public:
    MapItemClickHandler() = default;
    // A copy starts without the original's bindings.
    MapItemClickHandler(const MapItemClickHandler& other) : Platform::CloneableComponent<MapItemClickHandler>(other) {}

    Platform::Event<> OnMouseUpAsButtonEvent;

    void OnMouseUpAsButton() override;
};
