#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace Platform {

// A half line from origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    bool Contains(Vector3 point) const;
    // Distance along the ray at which it enters the box, when it does so at or in front of its
    // origin. A ray starting inside the box does not hit it, as with solid colliders.
    std::optional<float> IntersectRay(const Ray& ray) const;
};

// The rotation whose forward axis points along forward, with its up axis as close to up as it
// can be. A forward parallel to up keeps the world's forward axis as the reference instead.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

} // namespace Platform
