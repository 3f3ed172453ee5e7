#include "platform/world/Physics.h"

#include "platform/world/BoxCollider.h"

namespace Platform {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : BoxCollider::EnabledColliders()) {
        if (!collider->IsActiveAndEnabled()) {
            continue;
        }
        std::optional<float> distance = collider->WorldBounds().IntersectRay(ray);
        if (!distance || *distance > maxDistance) {
            continue;
        }
        if (!nearest || *distance < nearest->distance) {
            nearest = RaycastHit{collider, *distance, ray.GetPoint(*distance)};
        }
    }
    return nearest;
}

} // namespace Platform
