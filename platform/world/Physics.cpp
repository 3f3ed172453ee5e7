#include "platform/world/Physics.h"

#include <cmath>

#include "platform/world/BoxCollider.h"

namespace Platform {

namespace {

// True when the ray's line passes farther from the box's centre than the sphere around the box
// reaches: then the ray cannot hit the box. Worked in double precision with a margin well above
// the exact test's float rounding, so a box that test would hit is never left out; most boxes of
// a board are rejected here cheaply.
bool MissesBoundingSphere(const Ray& ray, const Bounds& bounds) {
    const double toX = static_cast<double>(bounds.center.x) - ray.origin.x;
    const double toY = static_cast<double>(bounds.center.y) - ray.origin.y;
    const double toZ = static_cast<double>(bounds.center.z) - ray.origin.z;
    const double dx = ray.direction.x;
    const double dy = ray.direction.y;
    const double dz = ray.direction.z;
    const double crossX = toY * dz - toZ * dy;
    const double crossY = toZ * dx - toX * dz;
    const double crossZ = toX * dy - toY * dx;
    // The squared distance of the centre from the line, for a direction of any length.
    const double lengthSquared = dx * dx + dy * dy + dz * dz;
    if (!(lengthSquared > 0)) {
        return false;
    }
    const double distanceSquared = (crossX * crossX + crossY * crossY + crossZ * crossZ) / lengthSquared;
    const double halfX = 0.5 * bounds.size.x;
    const double halfY = 0.5 * bounds.size.y;
    const double halfZ = 0.5 * bounds.size.z;
    const double radius = std::sqrt(halfX * halfX + halfY * halfY + halfZ * halfZ);
    const double reach = std::sqrt(toX * toX + toY * toY + toZ * toZ);
    const double limit = radius + 1e-5 * (radius + reach) + 1e-6;
    return distanceSquared > limit * limit;
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : BoxCollider::EnabledColliders()) {
        if (!collider->IsActiveAndEnabled()) {
            continue;
        }
        const Bounds& bounds = collider->WorldBounds();
        if (MissesBoundingSphere(ray, bounds)) {
            continue;
        }
        std::optional<float> distance = bounds.IntersectRay(ray);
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
