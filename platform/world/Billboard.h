#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/world/Camera.h"

namespace Platform {

// Turns its node each late update so that its forward axis points at a camera's node: the
// target camera when one is set (and still there), otherwise the main camera. The world's up
// stays up; straight below or above the camera the camera's own up is used instead.
class Billboard : public CloneableComponent<Billboard> {
public:
    Camera* TargetCamera() const { return _targetCamera.Get(); }
    void SetTargetCamera(Camera* camera) { _targetCamera = Ref<Camera>(camera); }

    // Turns the node now (LateUpdate calls it).
    void FaceCamera();

    void LateUpdate() override { FaceCamera(); }

private:
    Ref<Camera> _targetCamera;
};

} // namespace Platform
