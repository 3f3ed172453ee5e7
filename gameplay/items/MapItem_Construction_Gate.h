#pragma once

#include "gameplay/items/FreshOnCopy.h"
#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/items/MapItem_Construction.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tween.h"

namespace Platform {
class ParticleSystem;
class Transform;
} // namespace Platform

namespace Pennfold::Gameplay {

// A barn gate with one or two leaves. Open it lets through by its open masks, closed by its close
// masks; a lock on it keeps it closed until the gate holds the lock's key colour.
class MapItem_Construction_Gate
    : public Platform::CloneableComponent<MapItem_Construction_Gate, MapItem_Construction> {
public:
    using KeyType = MapItem_Attachable_Key::KeyType;

    static inline Platform::Event<MapItem_Construction_Gate*> OnGateOpen;
    static inline Platform::Event<MapItem_Construction_Gate*> OnGateClosed;

    ConstructionType constructionType() const override { return ConstructionType::gate; }
    bool GetCrossable(AdvancedMatrixDirection fromDirection) const override;
    bool GetStandable(AdvancedMatrixDirection fromDirection) const override;

    // Opens (only while unlocked) or closes; nothing happens when the state stays the same.
    void SetGateOpen(bool isGateOpen);
    // The key colour the gate holds now; locks or unlocks the attached lock to match.
    void SetCurKey(KeyType curKey);
    // Attaches a lock (none allowed): its visual moves to the lock node and it locks.
    void SetAttachableLock(MapItem_Attachable_Lock* attachable_Lock);

    bool isOpen() const { return _isOpen; }
    KeyType curKey() const { return _curKey; }
    MapItem_Attachable_Lock* attachable_Lock() const { return _attachable_Lock.Get(); }
    Platform::Transform* lockPos() const;
    // The colour of the attached lock, none without one.
    KeyType requiredKeyType() const;
    bool isLocked() const { return requiredKeyType() != _curKey; }

    void OnPoolCollectedThis() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

    // Template settings.
    struct Leaf {
        Platform::GameObject* node = nullptr;
        Platform::Vector3 eulerOpen;
        Platform::Vector3 eulerClose;
    };
    void SetMasks(AdvancedMatrixDirection openAllowCross, AdvancedMatrixDirection openAllowStand,
                  AdvancedMatrixDirection closeAllowCross, AdvancedMatrixDirection closeAllowStand);
    void SetLeaves(const Leaf& first, const Leaf& second);
    void SetLockPos(Platform::GameObject* lockPos) { _lockPos = Platform::Ref<Platform::GameObject>(lockPos); }
    void SetClosedEffect(Platform::ParticleSystem* effect);
    void SetAnimDuration(float seconds) { _animDuration = seconds; }
    float animDuration() const { return _animDuration; }

private:
    static void TurnLeaf(const Platform::Ref<Platform::GameObject>& leaf, Platform::Tween& tween,
                         Platform::Vector3 euler, double seconds);

    AdvancedMatrixDirection _openAllowCrossDirection = AdvancedMatrixDirection::All;
    AdvancedMatrixDirection _openAllowStandDirection = AdvancedMatrixDirection::All;
    AdvancedMatrixDirection _closeAllowCrossDirection = AdvancedMatrixDirection::None;
    AdvancedMatrixDirection _closeAllowStandDirection = AdvancedMatrixDirection::None;
    Platform::Ref<Platform::GameObject> _gateTransform;
    Platform::Vector3 _gateEulerOpen;
    Platform::Vector3 _gateEulerClose;
    Platform::Ref<Platform::GameObject> _gate2Transform;
    Platform::Vector3 _gate2EulerOpen;
    Platform::Vector3 _gate2EulerClose;
    Platform::Ref<Platform::GameObject> _lockPos;
    Platform::Ref<Platform::ParticleSystem> _vfx_UnlockedGate_Closed;
    bool _isOpen = false;
    Platform::Ref<MapItem_Attachable_Lock> _attachable_Lock;
    KeyType _curKey = KeyType::none;
    float _animDuration = 0.3f;
    FreshOnCopy<Platform::Tween> _gateTween;
    FreshOnCopy<Platform::Tween> _gate2Tween;
};

} // namespace Pennfold::Gameplay
