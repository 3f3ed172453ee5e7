#pragma once

#include <functional>
#include <memory>

#include "gameplay/rules/IUFOFlight.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/motion/Animator.h"
#include "platform/motion/AnimatorController.h"
#include "platform/motion/Ease.h"
#include "platform/motion/TweenSequence.h"

namespace Platform {
class GameObject;
}

namespace Pennfold::Gameplay {

class MapItemBase;

// The flying UFO that takes one item off the board. A flight is one tween sequence: the UFO flies
// to the target, hovers, plays its abduction state while the target shrinks and is drawn up to
// where the UFO started, calls back (the rules remove the item then), and flies home. The whole
// flight lasts 2 x move-in + 3 x abduction step + 1.5 x move-out; the callback comes after
// 2 x move-in + 3 x abduction step.
//
// Reset stops a flight that is under way: its callback is not made, a target that was not yet
// abducted gets back its place and size (pooled items are reused), and the UFO is put back at
// its resting place.
class UFOController : public Platform::Component, public IUFOFlight {
public:
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_UFO = "UFO";

    UFOController() = default;
    UFOController(const UFOController&) = delete;
    UFOController& operator=(const UFOController&) = delete;
    ~UFOController() override;

    // A ready UFO object under parent (a scene root when null): the animator with the two states,
    // a sprite the renderer draws over the board, and this controller wired to the animator.
    // Place it at its resting position, then run DoInit.
    static UFOController* Create(Platform::GameObject* parent = nullptr);
    // The state machine Create gives the animator, shared by every UFO: "Idle" and "UFO", both looping.
    static std::shared_ptr<const Platform::AnimatorController> DefaultAnimatorController();

    // Editor settings, set before the flight they are meant for.
    Platform::Animator* animator() const { return _animator.Get(); }
    void SetAnimator(Platform::Animator* animator) { _animator = Platform::Ref<Platform::Animator>(animator); }
    float moveInDuration() const { return _moveInDuration; }
    void SetMoveInDuration(float seconds) { _moveInDuration = seconds; }
    Platform::Ease moveInEase() const { return _moveInEase; }
    void SetMoveInEase(Platform::Ease ease) { _moveInEase = ease; }
    float moveOutDuration() const { return _moveOutDuration; }
    void SetMoveOutDuration(float seconds) { _moveOutDuration = seconds; }
    Platform::Ease moveOutEase() const { return _moveOutEase; }
    void SetMoveOutEase(Platform::Ease ease) { _moveOutEase = ease; }
    float ufoDuration() const { return _ufoDuration; }
    void SetUfoDuration(float seconds) { _ufoDuration = seconds; }

    bool isInitialized() const { return _isInitialized; }
    bool isUFOing() const override { return _isUFOing; }
    Platform::Vector3 ufoDefaultPos() const { return _ufoDefaultPos; }

    // Takes the UFO's world position as its resting place and shows it idle; ends at the end of
    // the frame.
    Platform::Task<void> DoInit();

    // Starts a flight to the target (see the class comment); onDone runs once, before the flight
    // back. A flight still under way is stopped first, as Reset stops it. A null target is
    // refused with a warning and nothing flies.
    void DoUFO(MapItemBase* mapItemBase, std::function<void()> onDone) override;
    // The flight DoUFO started last: succeeds when the UFO is home, ends cancelled when Reset or
    // a newer flight stopped it or the UFO was destroyed. Invalid before the first flight.
    Platform::Task<void> flightTask() const { return _flightTask; }

    // Stops a running flight without completing it, restores a target not yet abducted, and puts
    // the UFO back at its resting place, idle.
    void Reset() override;

    void OnDestroy() override;

private:
    struct Flight;

    Platform::Task<void> WaitForLanding(std::shared_ptr<Flight> flight, Platform::CancellationToken token);
    void StopFlight();
    void PlayState(const char* state, double secondsIn);
    // Before DoInit there is no resting place: the UFO then stays where it is.
    Platform::Vector3 RestingPlace() const;

    Platform::Ref<Platform::Animator> _animator;
    float _moveInDuration = 0.5f;
    Platform::Ease _moveInEase = Platform::Ease::OutQuad;
    float _moveOutDuration = 0.5f;
    Platform::Ease _moveOutEase = Platform::Ease::InQuad;
    float _ufoDuration = 0.4f;
    bool _isInitialized = false;
    Platform::Vector3 _ufoDefaultPos;
    bool _isUFOing = false;

    std::shared_ptr<Flight> _flight;
    Platform::Task<void> _flightTask;
};

} // namespace Pennfold::Gameplay
