#pragma once

#include <limits>
#include <optional>

#include "platform/core/Math.h"
#include "platform/world/Geometry.h"

namespace Platform {

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0.0f;
    Vector3 point;
};

class Physics {
public:
    // The nearest enabled collider of an active object along the ray within maxDistance; among
    // colliders at the same distance, the one enabled first.
    static std::optional<RaycastHit> Raycast(const Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity());
};

} // namespace Platform
