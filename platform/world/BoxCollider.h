#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Math.h"
#include "platform/world/Geometry.h"

namespace Platform {

// A box that taps and ray casts hit. Its centre and size are in the object's local space; in
// the world it covers the axis-aligned box around the placed box (exact for the right-angle
// turns board items take). Only enabled colliders of active objects are hit.
class BoxCollider : public CloneableComponent<BoxCollider> {
public:
    BoxCollider() = default;
    // A copy sits on another node: it keeps the box, not the world bounds.
    BoxCollider(const BoxCollider& other)
        : CloneableComponent<BoxCollider>(other), _center(other._center), _size(other._size) {}
    ~BoxCollider() override;

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        _boundsKept = false;
    }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) {
        _size = size;
        _boundsKept = false;
    }

    // The world box, scaled by the object's lossy scale and placed by its node. It is kept until
    // the node (or a parent) moves, so ray casts over a still board compute nothing.
    const Bounds& WorldBounds() const {
        if (!_boundsKept || GetTransform().WorldVersion() != _keptVersion) {
            KeepWorldBounds();
        }
        return _keptBounds;
    }

    // Enabled colliders of active objects, in the order they were enabled.
    static const std::vector<BoxCollider*>& EnabledColliders() { return _enabledColliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    Bounds ComputeWorldBounds() const;
    void KeepWorldBounds() const;

    Vector3 _center;
    Vector3 _size = Vector3::One();
    mutable Bounds _keptBounds;
    mutable std::uint64_t _keptVersion = 0;
    mutable bool _boundsKept = false;

    static inline std::vector<BoxCollider*> _enabledColliders;
};

} // namespace Platform
