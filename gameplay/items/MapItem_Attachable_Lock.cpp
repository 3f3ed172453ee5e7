/*
 * Switches a lock between shown and opened, raising its class-wide events only when the state
 * changes. DoUnlock plays the opening and starts a timed hide, which a later DoLock or the lock's
 * destruction cancels.
 */
#include "gameplay/items/MapItem_Attachable_Lock.h"

#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/motion/Animator.h"

namespace Pennfold::Gameplay {

void MapItem_Attachable_Lock::SetAnimator(Platform::Animator* animator) {
    _animator = Platform::Ref<Platform::Animator>(animator);
}

void MapItem_Attachable_Lock::DoLock() {
    // Locking again inside the hide delay keeps the visual shown.
    _delayDoCts.Cancel();
    if (_isLock) {
        return;
    }
    _isLock = true;
    if (Platform::GameObject* renderer = _rendererTF.Get()) {
        renderer->SetActive(true);
    }
    PlayState(ANIM_LOCK);
    OnLocked.Invoke(this);
}

void MapItem_Attachable_Lock::DoUnlock() {
    // A lock that was never locked stops here too: no event, no hide.
    if (!_isLock) {
        return;
    }
    _isLock = false;
    PlayState(ANIM_UNLOCK);
    OnUnLocked.Invoke(this);
    HideAfterDelay(_delayDoCts.Restart(*this)).Forget("MapItem_Attachable_Lock.DoUnlock");
}

void MapItem_Attachable_Lock::RemapReferences(const Platform::ObjectRemap& remap) {
    MapItemBase::RemapReferences(remap);
    // Points a clone at its own visual and animator; otherwise it would drive those of its
    // template.
    remap.Apply(_rendererTF);
    remap.Apply(_animator);
}

void MapItem_Attachable_Lock::OnDestroy() {
    _delayDoCts.Cancel();
}

Platform::Task<void> MapItem_Attachable_Lock::HideAfterDelay(Platform::CancellationToken token) {
    // After a cancel the code below is not reached, which keeps a relocked visual shown.
    co_await Platform::Tasks::Delay(HideDelaySeconds, token);
    if (Platform::GameObject* renderer = _rendererTF.Get()) {
        renderer->SetActive(false);
    }
}

void MapItem_Attachable_Lock::PlayState(const char* state) {
    if (Platform::Animator* animator = _animator.Get()) {
        animator->Play(state, 0, 0.0f);
    }
}

} // namespace Pennfold::Gameplay
