/*
 * Converts between screen pixels and world points, and finds the main camera in a shared list of
 * enabled cameras. Both conversions go through the camera's local space, and HalfExtents supplies
 * the view's half size for either projection. ScreenPointToRay builds on ScreenToWorldPoint, so a
 * change to one mapping must be mirrored in the other.
 */
#include "platform/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace Platform {

namespace {

// Keeps a point exactly on the camera plane from dividing by zero.
float SafeDepth(float depth) {
    constexpr float smallest = 1e-6f;
    if (std::fabs(depth) < smallest) {
        return depth < 0.0f ? -smallest : smallest;
    }
    return depth;
}

} // namespace

Camera::~Camera() { Unlist(); }

void Camera::OnEnable() {
    if (std::find(_enabledCameras.begin(), _enabledCameras.end(), this) == _enabledCameras.end()) {
        _enabledCameras.push_back(this);
    }
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() { std::erase(_enabledCameras, this); }

float Camera::Aspect() const {
    int height = Screen::Height();
    return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

Vector2 Camera::HalfExtents() const {
    // The perspective value is per unit of depth: a 60 degree field gives tan(30°), about 0.577,
    // and callers multiply it by the depth.
    float halfHeight = _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& node = GetTransform();
    Vector3 local = node.Rotation().Inverse() * (world - node.Position());
    Vector2 half = HalfExtents();
    Vector2 ndc = _orthographic ? Vector2{local.x / half.x, local.y / half.y}
                                : Vector2{local.x / (SafeDepth(local.z) * half.x), local.y / (SafeDepth(local.z) * half.y)};
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 half = HalfExtents();
    // At least one pixel, so that a screen without a size does not divide by zero.
    float width = static_cast<float>(std::max(Screen::Width(), 1));
    float height = static_cast<float>(std::max(Screen::Height(), 1));
    // Maps pixels to the range -1 to 1: on a 1080 pixel width, 0 gives -1, 540 gives 0 and 1080
    // gives 1.
    Vector2 ndc{screen.x / width * 2.0f - 1.0f, screen.y / height * 2.0f - 1.0f};
    Vector3 local = _orthographic ? Vector3{ndc.x * half.x, ndc.y * half.y, screen.z}
                                  : Vector3{ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z};
    const Transform& node = GetTransform();
    return node.Position() + node.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The ray starts on the near plane, so hit distances count from there and not from the
    // camera's position.
    Vector3 onNearPlane = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane});
    if (_orthographic) {
        return {onNearPlane, GetTransform().Forward().Normalized()};
    }
    return {onNearPlane, (onNearPlane - GetTransform().Position()).Normalized()};
}

Camera* Camera::Main() {
    for (Camera* camera : _enabledCameras) {
        // The list keeps the order of enabling, so with several cameras marked main the earliest
        // one wins.
        if (camera->_isMain && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

} // namespace Platform
