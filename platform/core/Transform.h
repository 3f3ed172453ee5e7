#pragma once

#include "platform/core/Math.h"

namespace Platform {

class GameObject;

// A scene object's node: local placement relative to its parent, world placement derived from
// the chain of parents. Rotation is kept as Euler angles in degrees, as editors show it.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& GetGameObject() const { return _owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 value) { _localPosition = value; }
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 value) { _localEuler = value; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 value) { _localScale = value; }

    Quaternion LocalRotation() const { return Quaternion::Euler(_localEuler); }
    void SetLocalRotation(Quaternion value) { _localEuler = value.EulerAngles(); }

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

private:
    GameObject& _owner;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();
};

} // namespace Platform
