/*
 * Keeps a node's world placement as a cache over its local one. Setters that really change a value
 * go through LocalChanged, which marks the node and its descendants stale; world reads go through
 * RefreshWorld, which climbs to the parents first and recomputes what is stale. World setters
 * convert into the parent's space and then use the local setters. TransformPoint and its inverse
 * work from local values up the chain and leave the cache alone.
 */
#include "platform/core/Transform.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/LayoutVersion.h"

namespace Platform {
namespace {
// Bit for bit, so that a value set again (even -0 for 0, or a NaN) keeps exactly what is stored.
template <class T> bool Same(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
} // namespace

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 value) {
    if (!Same(value, _localPosition)) {
        _localPosition = value;
        LocalChanged();
    }
}

void Transform::SetLocalEulerAngles(Vector3 value) {
    if (!Same(value, _localEuler)) {
        _localEuler = value;
        // The quaternion is rebuilt only here, so it stays in step with the angles;
        // SetLocalRotation also comes this way, by converting to angles first.
        _localRotation = Quaternion::Euler(value);
        LocalChanged();
    }
}

void Transform::SetLocalScale(Vector3 value) {
    if (!Same(value, _localScale)) {
        _localScale = value;
        LocalChanged();
    }
}

void Transform::LocalChanged() {
    // Reported for each real change, even when the node is already stale and its world version
    // does not move.
    if (_inLayout) {
        LayoutVersion::Note();
    }
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // A stale node's descendants are stale already: a node is only refreshed after its parents.
    if (_worldStale) {
        return;
    }
    _worldStale = true;
    // Counts steps from fresh to stale, not changes: after a read, two moves add 1, and the next
    // move adds another only if the world placement was read in between. Code that compares
    // versions must therefore read the placement too.
    ++_worldVersion;
    for (int i = 0, count = _owner.ChildCount(); i < count; ++i) {
        _owner.Child(i)->GetTransform().MarkWorldStale();
    }
}

void Transform::RefreshWorld() const {
    if (!_worldStale) {
        return;
    }
    if (Transform* parent = Parent()) {
        // The parent must be fresh before its cached fields are used below. This also upholds the
        // rule MarkWorldStale relies on to stop early: no fresh node sits under a stale one.
        parent->RefreshWorld();
        _worldPosition = parent->TransformPoint(_localPosition);
        _worldRotation = parent->_worldRotation * _localRotation;
        _lossyScale = Vector3::Scale(parent->_lossyScale, _localScale);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _worldStale = false;
}

Vector3 Transform::Position() const {
    RefreshWorld();
    return _worldPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    RefreshWorld();
    return _lossyScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: local x 2 in an unrotated root with scale 2 at x 10 gives 2 *
    // 2 + 10 = 14.
    Vector3 inParent = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    // Undoes TransformPoint in reverse, from the topmost parent down to this node.
    Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return Vector3::InverseScale(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

void Transform::CopyLocalFrom(const Transform& other) {
    SetLocalPosition(other._localPosition);
    // Copies the angles and lets the setter derive the quaternion, so the angles arrive exactly as
    // stored.
    SetLocalEulerAngles(other._localEuler);
    SetLocalScale(other._localScale);
}

} // namespace Platform
