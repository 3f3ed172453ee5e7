#pragma once

#include <memory>

#include "gameplay/state/GameControllerRuntimeData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/motion/Animator.h"

namespace Pennfold::Gameplay {

// The clock's normal or frozen look. Enabling shows the current look at once (its state at its
// end); a change while shown plays the new state from its start.
class UIGamePlay_TimeBoard : public Platform::CloneableComponent<UIGamePlay_TimeBoard> {
public:
    static constexpr const char* ANIM_NORMAL = "Normal";
    static constexpr const char* ANIM_FREEZE = "Freeze";

    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> data) {
        _gameControllerRuntimeData = std::move(data);
    }
    void SetAnimator(Platform::Animator* animator) {
        _animator = Platform::Ref<Platform::Animator>(animator);
    }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    void PlayLook(bool isFreeze, float normalizedTime);

    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    Platform::Ref<Platform::Animator> _animator;
};

} // namespace Pennfold::Gameplay
