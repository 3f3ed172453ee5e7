/*
 * Rotates a node toward the target camera or, without one, the main camera, and leaves it alone
 * when there is neither.
 */
#include "platform/world/Billboard.h"

#include "platform/core/GameObject.h"
#include "platform/world/Geometry.h"

namespace Platform {

void Billboard::FaceCamera() {
    Camera* camera = _targetCamera.Get();
    if (camera == nullptr) {
        camera = Camera::Main();
    }
    if (camera == nullptr) {
        return;
    }
    Transform& node = GetTransform();
    Vector3 toCamera = camera->GetTransform().Position() - node.Position();
    if (toCamera.Length() < 1e-6f) {
        return; // at the camera itself there is no direction to face
    }
    Vector3 up = Vector3::Up();
    // For unit vectors the cross product's length is the sine of their angle, so near 0 up is
    // parallel to the view direction.
    if (Vector3::Cross(up, toCamera.Normalized()).Length() < 1e-4f) {
        up = camera->GetTransform().Up();
    }
    node.SetRotation(LookRotation(toCamera, up));
}

} // namespace Platform
