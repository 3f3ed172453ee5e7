#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/world/Geometry.h"

namespace Platform {

// A box that taps and ray casts hit. Its centre and size are in the object's local space; in
// the world it covers the axis-aligned box around the placed box (exact for the right-angle
// turns board items take). Only enabled colliders of active objects are hit.
class BoxCollider : public CloneableComponent<BoxCollider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    ~BoxCollider() override;

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    // The world box, scaled by the object's lossy scale and placed by its node.
    Bounds WorldBounds() const;

    // Enabled colliders of active objects, in the order they were enabled.
    static const std::vector<BoxCollider*>& EnabledColliders() { return _enabledColliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    Vector3 _center;
    Vector3 _size = Vector3::One();

    static inline std::vector<BoxCollider*> _enabledColliders;
};

} // namespace Platform
