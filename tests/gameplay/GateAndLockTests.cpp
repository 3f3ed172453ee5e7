/*
 * Drives a gate and a red lock through opening, locking and return to the pool, and checks both
 * their state and the events they raise. Attaching a lock gives the gate a required colour, and
 * the gate counts as locked while its current key differs from that colour. The tests feed keys
 * through SetCurKey, ask for opening with SetGateOpen, and then read isLocked, isOpen and the
 * recorder counts. Leaf turning and the hiding of the lock take time, so those checks first run
 * frames with Advance.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/media/ParticleSystem.h"
#include "platform/motion/Animator.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;
namespace Ids = MapItemTemplateSettings::Ids;
using KeyType = MapItem_Attachable_Key::KeyType;

namespace {

// Same angle, whichever way round it was reached.
::testing::AssertionResult SameAngles(Platform::Vector3 actual, Platform::Vector3 expected) {
    const float values[3][2] = {{actual.x, expected.x}, {actual.y, expected.y}, {actual.z, expected.z}};
    for (const auto& pair : values) {
        // Angles repeat every 360 degrees, so the gap is folded before it is compared. For 270
        // against -90 the raw gap is 360, fmod gives 0 and the pair matches; for 359.9995 against
        // 0 the gap is 359.9995, but 360 minus it is about 0.0005, under the 0.001 limit.
        const float difference = std::fmod(std::fabs(pair[0] - pair[1]), 360.0f);
        if (std::min(difference, 360.0f - difference) > 1e-3f) {
            return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                                 << ") is not (" << expected.x << ", " << expected.y << ", "
                                                 << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A placed gate facing BottomToTop, a red lock and recorders of the four static events.
class GateTest : public BoardItemTest {
protected:
    void SetUp() override {
        BoardItemTest::SetUp();
        gate = Make<MapItem_Construction_Gate>(Ids::GateFirst + 1);
        Place(*gate, {2, 0, 1});
        lock = Make<MapItem_Attachable_Lock>(Ids::LockFirst);
        Place(*lock, {2, 0, 2});
        effect = gate->GetGameObject().GetComponentInChildren<Platform::ParticleSystem>(true);
        // A fatal failure in SetUp makes the framework skip the test body, so tests may use effect
        // without checking it for null.
        ASSERT_NE(effect, nullptr);
    }

    Platform::GameObject* LockVisual() const { return lock->rendererTF(); }

    MapItem_Construction_Gate* gate = nullptr;
    MapItem_Attachable_Lock* lock = nullptr;
    Platform::ParticleSystem* effect = nullptr;
    // Recorders subscribe when the fixture is built, before SetUp, so an event raised while
    // placing the gate or lock would count too and upset the totals below.
    EventRecorder<MapItem_Construction_Gate> opened{MapItem_Construction_Gate::OnGateOpen};
    EventRecorder<MapItem_Construction_Gate> closed{MapItem_Construction_Gate::OnGateClosed};
    EventRecorder<MapItem_Attachable_Lock> locked{MapItem_Attachable_Lock::OnLocked};
    EventRecorder<MapItem_Attachable_Lock> unlocked{MapItem_Attachable_Lock::OnUnLocked};
};

TEST_F(GateTest, OpensAndClosesOnlyOnChangeWithOneEventEach) {
    EXPECT_FALSE(gate->isOpen());
    EXPECT_FALSE(gate->isLocked());

    gate->SetGateOpen(true);
    gate->SetGateOpen(true);
    EXPECT_TRUE(gate->isOpen());
    ASSERT_EQ(opened.Count(), 1);
    EXPECT_EQ(opened.raised[0], gate);
    EXPECT_EQ(closed.Count(), 0);
    EXPECT_TRUE(gate->GetCrossable(AdvancedMatrixDirection::TopToBottom));

    gate->SetGateOpen(false);
    gate->SetGateOpen(false);
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(opened.Count(), 1);
    EXPECT_EQ(closed.Count(), 1);
    EXPECT_FALSE(gate->GetCrossable(AdvancedMatrixDirection::TopToBottom));
    // Closing an unlocked gate plays its closed effect.
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(GateTest, LeavesTurnToTheirAnglesWithinTheAnimationTime) {
    Platform::GameObject* leaf1 = gate->GetGameObject().Find("Model/Leaf-1");
    Platform::GameObject* leaf2 = gate->GetGameObject().Find("Model/Leaf-2");
    ASSERT_NE(leaf1, nullptr);
    ASSERT_NE(leaf2, nullptr);
    gate->SetGateOpen(true);
    Advance(gate->animDuration() + 0.1);
    EXPECT_TRUE(SameAngles(leaf1->GetTransform().LocalEulerAngles(), MapItemTemplateSettings::GateLeaf1Open));
    EXPECT_TRUE(SameAngles(leaf2->GetTransform().LocalEulerAngles(), MapItemTemplateSettings::GateLeaf2Open));

    // Reversed half way: the leaf turns back from where it stands and ends closed.
    gate->SetGateOpen(false);
    Advance(gate->animDuration() / 2);
    // Two requests with no frame between them: the second must replace the turn begun by the
    // first, or the leaf could end open.
    gate->SetGateOpen(true);
    gate->SetGateOpen(false);
    Advance(gate->animDuration() + 0.1);
    EXPECT_TRUE(SameAngles(leaf1->GetTransform().LocalEulerAngles(), MapItemTemplateSettings::GateLeafClosed));
}

TEST_F(GateTest, LockLocksAndClosesUntilTheGateHoldsItsColour) {
    gate->SetGateOpen(true);
    gate->SetAttachableLock(lock);
    // The lock was attached while the gate stood open, so this close happens on an already locked
    // gate, the case that plays no effect.
    gate->SetGateOpen(false);
    EXPECT_EQ(gate->requiredKeyType(), KeyType::red);
    EXPECT_TRUE(gate->isLocked());
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(locked.Count(), 1);
    EXPECT_TRUE(LockVisual()->ActiveSelf());
    // A locked gate closing plays nothing.
    EXPECT_FALSE(effect->IsPlaying());
    // The lock's visual sits on the gate's lock node.
    EXPECT_EQ(LockVisual()->GetTransform().Position(), gate->lockPos()->Position());

    // Locked and closed: asking to open does nothing.
    gate->SetGateOpen(true);
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(opened.Count(), 1);

    gate->SetCurKey(KeyType::blue);
    EXPECT_EQ(locked.Count(), 1);
    EXPECT_EQ(unlocked.Count(), 0);

    gate->SetCurKey(KeyType::red);
    gate->SetCurKey(KeyType::red);
    EXPECT_EQ(unlocked.Count(), 1);
    EXPECT_FALSE(gate->isLocked());
    gate->SetGateOpen(true);
    EXPECT_TRUE(gate->isOpen());
    EXPECT_EQ(opened.Count(), 2);

    // Locked again while open (between the key and the open check): asking to open closes it.
    gate->SetCurKey(KeyType::none);
    // Taking the key away raises the lock event at once but does not close the gate; the next
    // request does that.
    EXPECT_EQ(locked.Count(), 2);
    EXPECT_TRUE(gate->isOpen());
    gate->SetGateOpen(true);
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(closed.Count(), 2);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(GateTest, KeyColourAloneLocksAGateWithoutLock) {
    // Without a lock nothing asks for a colour, yet a key other than none still locks the gate;
    // setting it back to none frees it.
    gate->SetCurKey(KeyType::yellow);
    EXPECT_TRUE(gate->isLocked());
    gate->SetGateOpen(true);
    EXPECT_FALSE(gate->isOpen());
    gate->SetCurKey(KeyType::none);
    gate->SetGateOpen(true);
    EXPECT_TRUE(gate->isOpen());
}

TEST_F(GateTest, ReturnToPoolDropsLockAndKeyButKeepsOpenState) {
    gate->SetGateOpen(true);
    gate->SetAttachableLock(lock);
    gate->SetCurKey(KeyType::red);
    gate->OnPoolCollectedThis();
    EXPECT_EQ(gate->attachable_Lock(), nullptr);
    EXPECT_EQ(gate->curKey(), KeyType::none);
    EXPECT_EQ(gate->requiredKeyType(), KeyType::none);
    EXPECT_TRUE(gate->isOpen());
}

TEST_F(GateTest, UnlockedLockHidesAfterItsDelay) {
    gate->SetAttachableLock(lock);
    gate->SetCurKey(KeyType::red);
    ASSERT_FALSE(lock->isLock());
    EXPECT_EQ(LockVisual()->GetComponent<Platform::Animator>()->CurrentStateName(), MapItem_Attachable_Lock::ANIM_UNLOCK);
    // 0.5 s after unlocking the lock still shows and at 0.7 s it is gone, so the delay must end
    // between the two.
    Advance(0.5);
    EXPECT_TRUE(LockVisual()->ActiveSelf());
    Advance(0.2);
    EXPECT_FALSE(LockVisual()->ActiveSelf());

    // Locked later: shown again.
    gate->SetCurKey(KeyType::none);
    EXPECT_TRUE(LockVisual()->ActiveSelf());
    Advance(1.0);
    EXPECT_TRUE(LockVisual()->ActiveSelf());
}

TEST_F(GateTest, RelockInsideTheHideDelayKeepsTheLockShown) {
    gate->SetAttachableLock(lock);
    gate->SetCurKey(KeyType::red);
    Advance(0.3);
    gate->SetCurKey(KeyType::none);
    EXPECT_EQ(locked.Count(), 2);
    Advance(1.0);
    // By now 1.3 s have passed since the unlock, well beyond the hide delay, so a pending hide
    // that was not cancelled would show up here.
    EXPECT_TRUE(LockVisual()->ActiveSelf());
    EXPECT_TRUE(lock->isLock());

    // A lock returned while locked is locked on reuse: locking again raises nothing.
    lock->DoLock();
    EXPECT_EQ(locked.Count(), 2);
}

} // namespace
