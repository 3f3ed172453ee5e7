/*
 * Maps world positions to canvas points and tests interface hits against layer masks.
 * IsPointerOver fetches the current hits and passes them to IsPointerOverIgnore, which leaves the
 * bit test to Contains.
 */
#include "foundation/utils/UnityExtensions.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"

namespace Tovrik::UnityExtensions {

using Platform::RaycastResult;
using Platform::Vector2;

Vector2 UnityExtensions::WorldToCanvasPoint(Platform::RectTransform& rect, Platform::Vector3 worldPosition,
                                            const Platform::Camera& worldCamera, bool& success,
                                            const Platform::Camera*) {
    const Platform::Vector3 screen = worldCamera.WorldToScreenPoint(worldPosition);
    Vector2 local;
    // Depth is tested first, so for a position at or behind the camera the conversion is not run
    // and local keeps its initial value.
    success = screen.z > 0 && rect.ScreenPointToLocalPoint({screen.x, screen.y}, local);
    return local;
}

std::vector<RaycastResult> UnityExtensions::GetEventSystemRaycastResults() {
    return Platform::EventSystem::RaycastAtPointer();
}

bool UnityExtensions::IsPointerOverIgnore(std::int32_t layerMaskIgnore,
                                          const std::vector<RaycastResult>& eventSystemRaysastResults) {
    for (const RaycastResult& hit : eventSystemRaysastResults) {
        // A hit without an object is passed over before its layer is read.
        if (hit.gameObject != nullptr && Contains(layerMaskIgnore, hit.gameObject->Layer())) {
            return true;
        }
    }
    return false;
}

bool UnityExtensions::IsPointerOver(std::int32_t layerMask) {
    return IsPointerOverIgnore(layerMask, GetEventSystemRaycastResults());
}

bool UnityExtensions::Contains(std::int32_t mask, int layer) {
    // -1 counts as layer 31, as a shift by a negative count masked to five bits would.
    const int bit = ((layer % 32) + 32) % 32;
    // The shift works on the unsigned mask, so bit 31 is an ordinary layer bit. Layer 33 wraps to
    // bit 1, which a mask of 2 contains.
    return (static_cast<std::uint32_t>(mask) >> bit & 1u) != 0;
}

} // namespace Tovrik::UnityExtensions
