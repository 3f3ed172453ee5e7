/*
 * Plays one of two animator states from the shared freeze flag. The flag picks the state, and the
 * start point tells a live change, 0, from the catch-up on enabling, 1. Without shared data
 * nothing is subscribed and the animator is left alone.
 */
#include "gameplay/widgets/UIGamePlay_TimeBoard.h"

#include "platform/core/ObjectRemap.h"

namespace Pennfold::Gameplay {

void UIGamePlay_TimeBoard::OnEnable() {
    GameControllerRuntimeData* data = _gameControllerRuntimeData.get();
    if (data == nullptr) {
        return;
    }
    // Enabling twice must not leave two handlers, as each would restart the state.
    data->OnIsFreezeTimeChanged.RemoveOwner(this);
    data->OnIsFreezeTimeChanged.Add(this, [this](bool isFreeze) { PlayLook(isFreeze, 0.0f); });
    PlayLook(data->isFreezeTime(), 1.0f);
}

void UIGamePlay_TimeBoard::OnDisable() {
    if (GameControllerRuntimeData* data = _gameControllerRuntimeData.get()) {
        data->OnIsFreezeTimeChanged.RemoveOwner(this);
    }
}

void UIGamePlay_TimeBoard::PlayLook(bool isFreeze, float normalizedTime) {
    if (Platform::Animator* animator = _animator.Get()) {
        animator->Play(isFreeze ? ANIM_FREEZE : ANIM_NORMAL, 0, normalizedTime);
    }
}

void UIGamePlay_TimeBoard::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_animator);
}

} // namespace Pennfold::Gameplay
