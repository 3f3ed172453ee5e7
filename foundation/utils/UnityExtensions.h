#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/EventSystem.h"

namespace Platform {
class Camera;
class RectTransform;
} // namespace Platform

namespace Tovrik::UnityExtensions {

// Pointer and canvas operations for code that places interface elements over the world or asks
// what the pointer is over. A layer mask has bit i set for layer i.
class UnityExtensions {
public:
    // The point of rect's own space (origin at its pivot, canvas units) that shows the world
    // position as worldCamera sees it. success tells whether the point lies on the rectangle's
    // plane; it is false too for a position behind the camera, which has no place on the screen.
    // canvasCamera is the camera of a camera-space canvas (none for an overlay one); both kinds
    // cover the screen the same way here, so the point is the same.
    static Platform::Vector2 WorldToCanvasPoint(Platform::RectTransform& rect, Platform::Vector3 worldPosition,
                                                const Platform::Camera& worldCamera, bool& success,
                                                const Platform::Camera* canvasCamera = nullptr);

    // Every interface object under the pointer (mouse or first touch), topmost first.
    static std::vector<Platform::RaycastResult> GetEventSystemRaycastResults();
    // Whether any of the hits lies on a layer in the mask.
    static bool IsPointerOverIgnore(std::int32_t layerMaskIgnore,
                                    const std::vector<Platform::RaycastResult>& eventSystemRaysastResults);
    static bool IsPointerOver(std::int32_t layerMask);
    // Whether bit (layer modulo 32) of the mask is set.
    static bool Contains(std::int32_t mask, int layer);
};

} // namespace Tovrik::UnityExtensions
