#pragma once

#include "platform/core/Component.h"
#include "platform/world/Billboard.h"
#include "platform/world/Camera.h"

// Keeps its scene object turned towards a camera every frame: the one set here, or the scene's
// main camera when none is set (or it is gone).
class AlwayLookAtCamera : public Platform::CloneableComponent<AlwayLookAtCamera, Platform::Billboard> {
public:
    Platform::Camera* tarCamera() const { return TargetCamera(); }
    void SetTarCamera(Platform::Camera* camera) { SetTargetCamera(camera); }
};
