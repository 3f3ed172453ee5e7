/*
 * Tracks which box colliders are enabled and works out their world bounds on demand. Enabling adds
 * the collider to a shared list of raw pointers, and both disabling and destruction remove it. The
 * bounds are stored with the node's version, so WorldBounds recomputes them only after a move or a
 * change of the box.
 */
#include "platform/world/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/world/TapDispatcher.h"

namespace Platform {

BoxCollider::~BoxCollider() { Unlist(); }

void BoxCollider::OnEnable() {
    TapDispatcher::Install();
    if (std::find(_enabledColliders.begin(), _enabledColliders.end(), this) == _enabledColliders.end()) {
        _enabledColliders.push_back(this);
    }
}

void BoxCollider::OnDisable() { Unlist(); }

void BoxCollider::Unlist() { std::erase(_enabledColliders, this); }

void BoxCollider::KeepWorldBounds() const {
    _keptBounds = ComputeWorldBounds();
    // Read after the computation: it refreshed the node, so any later move changes the version.
    _keptVersion = GetTransform().WorldVersion();
    _boundsKept = true;
}

Bounds BoxCollider::ComputeWorldBounds() const {
    const Transform& node = GetTransform();
    Vector3 scale = node.LossyScale();
    Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    Quaternion rotation = node.Rotation();
    // Each rotated half axis adds its absolute share to each world axis.
    Vector3 axisX = rotation * Vector3{half.x, 0, 0};
    Vector3 axisY = rotation * Vector3{0, half.y, 0};
    Vector3 axisZ = rotation * Vector3{0, 0, half.z};
    // For example, a 2 x 1 x 1 box at scale one, turned 90 degrees about z, gets extents (0.5, 1,
    // 0.5), so its world size is 1 x 2 x 1.
    Vector3 extents{std::fabs(axisX.x) + std::fabs(axisY.x) + std::fabs(axisZ.x),
                    std::fabs(axisX.y) + std::fabs(axisY.y) + std::fabs(axisZ.y),
                    std::fabs(axisX.z) + std::fabs(axisY.z) + std::fabs(axisZ.z)};
    return {node.TransformPoint(_center), extents * 2.0f};
}

} // namespace Platform
