#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/animals/AnimalAnimationType.h"
#include "gameplay/items/ItemTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/Task.h"
#include "platform/motion/AnimationClip.h"

namespace Platform {
class Animator;
}

// Drives an animal model's state machine: one-shot animations stretched to a wanted time, and a
// loop of random idles while the animal stands.
class AnimalAnimatorController : public Platform::CloneableComponent<AnimalAnimatorController>,
                                 public Platform::ClipEventReceiver {
public:
    // Which clip plays for an animation type.
    class AnimationSettings {
    public:
        AnimationSettings() = default;
        AnimationSettings(AnimalAnimationType animationType, std::string animName)
            : _animationType(animationType), _animName(std::move(animName)) {}
        AnimalAnimationType animationType() const { return _animationType; }
        const std::string& animName() const { return _animName; }

    private:
        AnimalAnimationType _animationType = AnimalAnimationType::Idle_1;
        std::string _animName;
    };

    AnimalAnimatorController();
    // A copy takes the settings; timers, subscribers and the idle cycle start empty.
    AnimalAnimatorController(const AnimalAnimatorController& other);

    // Raised when a random idle starts.
    Platform::Event<> OnPlayRandomAnim;

    // Reads the clip lengths once; later calls do nothing.
    void DoInit();
    // Plays a one-shot from its start so that it lasts `duration` seconds (its own length when
    // not above 0). Completes once the end timer is started, not when the animation ends.
    Platform::Task<void> PlayAnimOneTime(AnimalAnimationType animationType, float duration = -1.0f);
    void SetIsRandomAnimIdles(bool value);
    // Cancels both timers and forgets the idle cycle; the loop is off afterwards.
    void ResetAll();
    // Called from an idle clip's end event: the loop goes on while it is wanted.
    void OnIdleAnimEnd();

    bool isInitialized() const { return _isInitialized; }
    bool isRandomAnimIdles() const { return _isRandomAnimIdles; }
    bool isPlayOtherAnim() const { return _isPlayOtherAnim; }
    // The state name of a type (one-shot or random idle), empty when it has none.
    std::string StateNameOf(AnimalAnimationType animationType) const;
    // The configured clip length of a state, below 0 when none is configured.
    double StateClipLength(const std::string& stateName) const;

    // Template settings.
    void SetAnimator(Platform::Animator* animator);
    Platform::Animator* animator() const;
    void SetRandomTimeMinMax(Platform::Vector2 minMax) { _randomTimeMinMax = minMax; }
    void SetAnimationSettings(std::vector<AnimationSettings> settings) { _animationSettings = std::move(settings); }

    bool ReceiveClipEvent(const std::string& method) override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;
    void OnDestroy() override;

private:
    Platform::Task<void> RandomIdleLoop(Platform::CancellationToken token);
    Platform::Task<void> EndOneShotAfter(double seconds, Platform::CancellationToken token);
    void StartIdleLoop();

    Platform::Ref<Platform::Animator> _animator;
    Platform::Vector2 _randomTimeMinMax{2.0f, 10.0f};
    std::vector<AnimationSettings> _animationSettings;
    bool _isInitialized = false;
    std::map<AnimalAnimationType, std::string> _animTypeStateNamePlayOneTime;
    std::map<AnimalAnimationType, std::string> _animTypeStateNameRandom;
    std::map<std::string, double> _animNameClipLengthsDict;
    std::map<std::string, double> _animStateClipLengthsDict;
    std::vector<AnimalAnimationType> _randomAnims;
    bool _isRandomAnimIdles = false;
    bool _isPlayOtherAnim = false;
    Pennfold::Gameplay::ItemTimer _randomAnimCts;
    Pennfold::Gameplay::ItemTimer _delayDoCts;
};
