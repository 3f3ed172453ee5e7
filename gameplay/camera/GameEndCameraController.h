#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/motion/Ease.h"
#include "platform/motion/TweenSequence.h"
#include "platform/world/Camera.h"

namespace Pennfold::Gameplay {

// The camera move at the end of a won map: the camera root glides from its resting placement to
// an end placement, waits a little, then hands over to the win screen.
class GameEndCameraController : public Platform::Component {
public:
    // Scene settings.
    void SetCameraRoot(Platform::GameObject* cameraRoot) { _cameraRoot = Platform::Ref<Platform::GameObject>(cameraRoot); }
    void SetCamera(Platform::Camera* camera) { _camera = Platform::Ref<Platform::Camera>(camera); }
    void SetDefaultPlacement(Platform::Vector3 localPosition, Platform::Vector3 localEuler) {
        _defaultPosition = localPosition;
        _defaultEuler = localEuler;
    }
    void SetTargetPlacement(Platform::Vector3 localPosition, Platform::Vector3 localEuler) {
        _tarPosition = localPosition;
        _tarRotation = localEuler;
    }
    void SetTiming(float duration, float endDelay, Platform::Ease ease) {
        _duration = duration;
        _endDelay = endDelay;
        _ease = ease;
    }

    Platform::GameObject* cameraRoot() const { return _cameraRoot.Get(); }
    float duration() const { return _duration; }
    float endDelay() const { return _endDelay; }
    bool IsMoving() const { return _curSequence.IsActive(); }

    // Stops the camera root's tweens (the end move with them) and puts it back at rest.
    void DoResetDefault();
    // Moves and turns the camera root to the end placement over the duration, waits the end delay,
    // then calls onDone. A move already running is ended first without its completion.
    void DoEndGame(std::function<void()> onDone);
    void DoEndGame() { DoEndGame({}); }

    void OnDestroy() override;

private:
    void KillSequence();

    Platform::Ref<Platform::GameObject> _cameraRoot;
    Platform::Ref<Platform::Camera> _camera;
    Platform::Vector3 _defaultPosition{};
    Platform::Vector3 _defaultEuler{};
    Platform::Vector3 _tarPosition{};
    Platform::Vector3 _tarRotation{};
    float _duration = 1.0f;
    float _endDelay = 0.5f;
    Platform::Ease _ease = Platform::Ease::InOutSine;
    Platform::TweenSequence _curSequence;
};

} // namespace Pennfold::Gameplay
