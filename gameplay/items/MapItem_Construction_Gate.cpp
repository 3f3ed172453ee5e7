/*
 * Runs a gate from two inputs, the wish to open it and the key it holds. SetAttachableLock links a
 * lock, SetCurKey compares the key with that lock's colour and drives the lock, and SetGateOpen
 * opens only while the two match. A new key does not move the leaves by itself; that waits for the
 * next SetGateOpen call. The open state picks the pair of masks behind GetCrossable and
 * GetStandable.
 */
#include "gameplay/items/MapItem_Construction_Gate.h"

#include "gameplay/items/DirectionName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/ParticleSystem.h"
#include "platform/motion/Tweens.h"

namespace Pennfold::Gameplay {

bool MapItem_Construction_Gate::GetCrossable(AdvancedMatrixDirection fromDirection) const {
    // _isOpen changes as soon as SetGateOpen accepts, so the new masks apply while the leaves are
    // still turning.
    return IsWithinMask(fromDirection, _isOpen ? _openAllowCrossDirection : _closeAllowCrossDirection);
}

bool MapItem_Construction_Gate::GetStandable(AdvancedMatrixDirection fromDirection) const {
    return IsWithinMask(fromDirection, _isOpen ? _openAllowStandDirection : _closeAllowStandDirection);
}

void MapItem_Construction_Gate::SetGateOpen(bool isGateOpen) {
    // With no lock the required key is none, so a gate that has neither lock nor key counts as
    // unlocked.
    const bool unlocked = requiredKeyType() == _curKey;
    // Asking to open with a wrong key means closing: if a red-locked gate stands open and its key
    // becomes blue, SetGateOpen(true) shuts it.
    const bool wanted = isGateOpen && unlocked;
    // A repeated request neither restarts the tweens nor raises an event.
    if (wanted == _isOpen) {
        return;
    }
    // Set before the events, so their handlers already see the new state.
    _isOpen = wanted;
    const double seconds = _animDuration;
    if (_isOpen) {
        TurnLeaf(_gateTransform, _gateTween.value, _gateEulerOpen, seconds);
        TurnLeaf(_gate2Transform, _gate2Tween.value, _gate2EulerOpen, seconds);
        OnGateOpen.Invoke(this);
        return;
    }
    TurnLeaf(_gateTransform, _gateTween.value, _gateEulerClose, seconds);
    TurnLeaf(_gate2Transform, _gate2Tween.value, _gate2EulerClose, seconds);
    OnGateClosed.Invoke(this);
    // Read again: a handler of the event may have changed the key.
    if (requiredKeyType() == _curKey) {
        if (Platform::ParticleSystem* effect = _vfx_UnlockedGate_Closed.Get()) {
            effect->Play();
        }
    }
}

void MapItem_Construction_Gate::SetCurKey(KeyType curKey) {
    _curKey = curKey;
    if (MapItem_Attachable_Lock* lock = _attachable_Lock.Get()) {
        // A red lock opens for red only; any other key, none included, locks it again.
        if (requiredKeyType() == _curKey) {
            lock->DoUnlock();
        } else {
            lock->DoLock();
        }
    }
}

void MapItem_Construction_Gate::SetAttachableLock(MapItem_Attachable_Lock* attachable_Lock) {
    _attachable_Lock = Platform::Ref<MapItem_Attachable_Lock>(attachable_Lock);
    if (attachable_Lock == nullptr) {
        return;
    }
    Platform::GameObject* renderer = attachable_Lock->rendererTF();
    Platform::GameObject* lockNode = _lockPos.Get();
    // If either node is absent the visual stays where it is, and the lock is still locked below.
    if (renderer != nullptr && lockNode != nullptr) {
        renderer->GetTransform().SetPosition(lockNode->GetTransform().Position());
    }
    attachable_Lock->DoLock();
}

Platform::Transform* MapItem_Construction_Gate::lockPos() const {
    Platform::GameObject* node = _lockPos.Get();
    return node != nullptr ? &node->GetTransform() : nullptr;
}

MapItem_Construction_Gate::KeyType MapItem_Construction_Gate::requiredKeyType() const {
    // A destroyed lock reads as null, so the gate then behaves like one without a lock.
    const MapItem_Attachable_Lock* lock = _attachable_Lock.Get();
    return lock != nullptr ? lock->keyType() : KeyType::none;
}

void MapItem_Construction_Gate::OnPoolCollectedThis() {
    // Lock and key belong to one placement; kept, they would decide whether the gate opens in its
    // next use.
    _attachable_Lock.Reset();
    _curKey = KeyType::none;
}

void MapItem_Construction_Gate::RemapReferences(const Platform::ObjectRemap& remap) {
    MapItemBase::RemapReferences(remap);
    // Without remapping, a cloned gate would turn the leaves of its template.
    remap.Apply(_gateTransform);
    remap.Apply(_gate2Transform);
    remap.Apply(_lockPos);
    remap.Apply(_vfx_UnlockedGate_Closed);
}

void MapItem_Construction_Gate::SetMasks(AdvancedMatrixDirection openAllowCross, AdvancedMatrixDirection openAllowStand,
                                         AdvancedMatrixDirection closeAllowCross,
                                         AdvancedMatrixDirection closeAllowStand) {
    _openAllowCrossDirection = openAllowCross;
    _openAllowStandDirection = openAllowStand;
    _closeAllowCrossDirection = closeAllowCross;
    _closeAllowStandDirection = closeAllowStand;
}

// Only stores the nodes and angles; the leaves take them up at the next opening or closing.
void MapItem_Construction_Gate::SetLeaves(const Leaf& first, const Leaf& second) {
    _gateTransform = Platform::Ref<Platform::GameObject>(first.node);
    _gateEulerOpen = first.eulerOpen;
    _gateEulerClose = first.eulerClose;
    _gate2Transform = Platform::Ref<Platform::GameObject>(second.node);
    _gate2EulerOpen = second.eulerOpen;
    _gate2EulerClose = second.eulerClose;
}

void MapItem_Construction_Gate::SetClosedEffect(Platform::ParticleSystem* effect) {
    _vfx_UnlockedGate_Closed = Platform::Ref<Platform::ParticleSystem>(effect);
}

void MapItem_Construction_Gate::TurnLeaf(const Platform::Ref<Platform::GameObject>& leaf, Platform::Tween& tween,
                                         Platform::Vector3 euler, double seconds) {
    // Stopped where it stands, so a reversal turns back from the current angle.
    tween.Kill(false);
    // Stays empty when the leaf has no node, so a gate with a single leaf works through the same
    // calls.
    tween = Platform::Tween();
    if (Platform::GameObject* node = leaf.Get()) {
        tween = Platform::Tweens::LocalRotateTo(node->GetTransform(), euler, seconds);
    }
}

} // namespace Pennfold::Gameplay
