#pragma once

#include "gameplay/items/ItemTimer.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"

namespace Platform {
class Animator;
} // namespace Platform

namespace Pennfold::Gameplay {

// A lock on a barn gate. Only its gate drives it: locked shows the visual, unlocking plays the
// opening and hides the visual a moment later.
class MapItem_Attachable_Lock
    : public Platform::CloneableComponent<MapItem_Attachable_Lock, MapItem_Attachable_Base> {
public:
    using KeyType = MapItem_Attachable_Key::KeyType;

    static inline Platform::Event<MapItem_Attachable_Lock*> OnLocked;
    static inline Platform::Event<MapItem_Attachable_Lock*> OnUnLocked;
    static constexpr const char* ANIM_LOCK = "Lock";
    static constexpr const char* ANIM_UNLOCK = "Unlock";
    // Scaled seconds from unlocking until the visual is hidden.
    static constexpr double HideDelaySeconds = 0.6;

    AttachableType attachableTypeType() const override { return AttachableType::key_Lock; }
    Platform::GameObject* rendererTF() const { return _rendererTF.Get(); }
    KeyType keyType() const { return _keyType; }
    bool isLock() const { return _isLock; }

    void DoLock();
    void DoUnlock();

    // Template settings.
    void SetRendererTF(Platform::GameObject* renderer) { _rendererTF = Platform::Ref<Platform::GameObject>(renderer); }
    void SetKeyType(KeyType keyType) { _keyType = keyType; }
    void SetAnimator(Platform::Animator* animator);

    void OnDestroy() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    Platform::Task<void> HideAfterDelay(Platform::CancellationToken token);
    void PlayState(const char* state);

    Platform::Ref<Platform::GameObject> _rendererTF;
    KeyType _keyType = KeyType::none;
    Platform::Ref<Platform::Animator> _animator;
    bool _isLock = false;
    ItemTimer _delayDoCts;
};

} // namespace Pennfold::Gameplay
