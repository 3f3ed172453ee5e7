/*
 * Moves the camera root for the end of a map through one tween sequence held in _curSequence.
 * DoEndGame and DoResetDefault both stop whatever is still running on the root before they touch
 * its transform, so an old tween does not pull against the new placement.
 */
#include "gameplay/camera/GameEndCameraController.h"

#include <utility>

#include "platform/core/Transform.h"
#include "platform/motion/Tweens.h"

namespace Pennfold::Gameplay {

void GameEndCameraController::KillSequence() {
    if (_curSequence.IsActive()) {
        _curSequence.Kill();
    }
    _curSequence = {};
}

void GameEndCameraController::DoResetDefault() {
    Platform::GameObject* root = _cameraRoot.Get();
    if (root == nullptr) {
        KillSequence();
        return;
    }
    // The end move is targeted at the root too, so this stops it with the root's own tweens.
    Platform::Tweens::KillAllOf(root);
    KillSequence();
    root->GetTransform().SetLocalPosition(_defaultPosition);
    root->GetTransform().SetLocalEulerAngles(_defaultEuler);
}

void GameEndCameraController::DoEndGame(std::function<void()> onDone) {
    KillSequence();
    Platform::GameObject* root = _cameraRoot.Get();
    if (root == nullptr) {
        // Without a root there is nothing to animate, so onDone runs at once and the caller's flow
        // still goes on.
        if (onDone) {
            onDone();
        }
        return;
    }
    Platform::Tweens::KillAllOf(root);
    Platform::Transform& transform = root->GetTransform();
    Platform::Tween move = Platform::Tweens::LocalMoveTo(transform, _tarPosition, _duration);
    move.SetEase(_ease);
    Platform::Tween turn = Platform::Tweens::LocalRotateTo(transform, _tarRotation, _duration);
    turn.SetEase(_ease);
    _curSequence = Platform::Tweens::Sequence();
    // The turn runs beside the move, so onDone comes after _duration + _endDelay: 1.0 + 0.5 = 1.5
    // with the default values.
    _curSequence.Then(move).With(turn).ThenWait(_endDelay).ThenCall([onDone = std::move(onDone)] {
        if (onDone) {
            onDone();
        }
    });
    _curSequence.SetTarget(root);
}

void GameEndCameraController::OnDestroy() {
    KillSequence();
}

} // namespace Pennfold::Gameplay
