#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace Platform {

class GameObject;

// A scene object's node: local placement relative to its parent, world placement derived from
// the chain of parents. Rotation is kept as Euler angles in degrees, as editors show it, and as
// the quaternion they give, so reading it costs no trigonometry.
//
// The world position, rotation and scale are kept until the node or one of its parents changes:
// a change marks the node and its descendants stale, and the next read recomputes them (parents
// first) with the same arithmetic as an uncached read. Setting a value the node already has
// changes nothing.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& GetGameObject() const { return _owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 value);
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 value);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 value);

    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion value) { SetLocalEulerAngles(value.EulerAngles()); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 world) { SetRotation(Quaternion::Euler(world)); }
    // World scale as the product of the local scales (rotations ignored, as in a lossy scale).
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    // Copies local placement (used when cloning).
    void CopyLocalFrom(const Transform& other);

    // Grows each time the world placement goes stale (a change of this node or of a parent
    // after the last read), so values derived from the world placement can be kept until it moves.
    std::uint64_t WorldVersion() const { return _worldVersion; }
    // The parent changed: the world placement is stale. GameObject calls it.
    void ParentChanged() { MarkWorldStale(); }

    // Nodes whose local placement feeds a user-interface layout report their changes to
    // LayoutVersion (a rectangle layout sets it on its node).
    void SetInLayout(bool inLayout) { _inLayout = inLayout; }

private:
    void LocalChanged();
    void MarkWorldStale();
    void RefreshWorld() const;

    GameObject& _owner;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    bool _inLayout = false;

    // The world placement as last computed; stale until the first read.
    mutable bool _worldStale = true;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _lossyScale = Vector3::One();
    std::uint64_t _worldVersion = 0;
};

} // namespace Platform
