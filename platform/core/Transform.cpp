#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace Platform {

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * LocalRotation() : LocalRotation();
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = LocalRotation() * Vector3::Scale(local, _localScale) + _localPosition;
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return Vector3::InverseScale(LocalRotation().Inverse() * (inParent - _localPosition), _localScale);
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localEuler = other._localEuler;
    _localScale = other._localScale;
}

} // namespace Platform
