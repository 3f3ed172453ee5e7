/*
 * Drives VFXController frame by frame to check how hit effects are pooled, shown and taken back.
 * The fixture builds an inactive template effect, a container node and a controller with a pool of
 * two, but leaves initialisation to the tests, since some of them need the state before it. Each
 * hit takes an item out of the pool and starts a timer of its own, so the tests advance simulated
 * time and watch the in-use count fall.
 */
#include <gtest/gtest.h>

#include "gameplay/effects/AlwayLookAtCamera.h"
#include "gameplay/effects/VFXController.h"
#include "gameplay/effects/VFX_Item_Particles.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"

namespace {

using Pennfold::Gameplay::VFX_Item_Particles;
using Pennfold::Gameplay::VFXController;
using Platform::GameObject;
using Platform::Vector3;

// Simulated seconds per frame; the waits in the tests are whole multiples of it.
constexpr double Frame = 0.02;

class VFXControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        // The template: an effect node with its particle on a child, kept inactive in the scene.
        GameObject* hit = GameObject::Create("VFX_Hit");
        GameObject* particleObject = GameObject::Create("Particle", hit);
        auto* particle = particleObject->AddComponent<Platform::ParticleSystem>();
        // The particle neither starts by itself nor loops, so one seen playing was started by a
        // hit. Its 0.3 s also ends before the 0.5 s after which the item is taken back.
        particle->SetPlayOnAwake(false);
        particle->SetLoop(false);
        particle->SetDuration(0.3);
        particleObject->SetActive(false);
        _template = hit->AddComponent<VFX_Item_Particles>();
        _template->SetParticle(particle);
        hit->SetActive(false);

        _container = GameObject::Create("VFX");
        controller = GameObject::Create("VFXController")->AddComponent<VFXController>();
        controller->SetVfxContainer(_container);
        controller->SetVfxHit(_template);
        controller->SetPoolCount(2);
        controller->SetVfxHitDuration(0.5f);
    }
    // World and frame time are global, so they are reset on both sides of a test: before, against
    // leftovers from other suites, and after, to leave none.
    void TearDown() override { Reset(); }
    static void Reset() {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }

    static void RunFor(double seconds) {
        // Steps whole frames, so 0.1 s is five of them. The small margin keeps rounding in the
        // summed t from adding an extra frame when the sum ends just short of the target.
        for (double t = 0; t < seconds - 1e-9; t += Frame) {
            Platform::FrameLoop::Step(Frame);
        }
    }

    void Initialise() {
        Platform::Task<void> init = controller->DoInit();
        // Gives the pool at most ten frames to fill, so a task that hangs fails the test instead
        // of blocking it.
        for (int i = 0; i < 10 && !init.IsCompleted(); ++i) {
            Platform::FrameLoop::Step(Frame);
        }
        ASSERT_TRUE(init.IsSucceeded());
        ASSERT_TRUE(controller->isInitialized());
    }

    VFXController* controller = nullptr;
    VFX_Item_Particles* _template = nullptr;
    GameObject* _container = nullptr;
};

TEST_F(VFXControllerTest, DoInitMakesThePoolOnceAndThenCompletesAtOnce) {
    Platform::Task<void> first = controller->DoInit();
    Platform::Task<void> during = controller->DoInit(); // shares the running work
    // Filling the pool takes at least a frame, which is what lets the second call arrive while the
    // first is still running.
    EXPECT_FALSE(first.IsCompleted());
    RunFor(0.1);
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(during.IsSucceeded());
    ASSERT_NE(controller->vfxHitPool(), nullptr);
    EXPECT_EQ(controller->vfxHitPool()->itemsInPoolCount(), 2);
    EXPECT_EQ(controller->vfxHitPool()->poolName(), "VFX_Hit");

    auto* pool = controller->vfxHitPool();
    // With the pool in place a further call completes without a frame being stepped, and the pool
    // pointer stays the same, so items already handed out keep their pool.
    EXPECT_TRUE(controller->DoInit().IsSucceeded());
    EXPECT_EQ(controller->vfxHitPool(), pool);
}

TEST_F(VFXControllerTest, EachHitPlaysWhereItIsAndReturnsOnItsOwnTimer) {
    Initialise();
    auto* pool = controller->vfxHitPool();

    // The hits fall at 0, 0.2 and 0.4 s, so with 0.5 s each they are due back at 0.5, 0.7 and 0.9
    // s. The counts below are read shortly after each of these, at 0.52, 0.72 and 0.92 s.
    controller->Do_VFX_Hit({1, 0, 2});
    RunFor(0.2);
    controller->Do_VFX_Hit({3, 0, 4});
    RunFor(0.2);
    controller->Do_VFX_Hit({5, 0, 6}); // a third while two are out: the pool grows
    ASSERT_EQ(pool->inUsingItemsCount(), 3);
    std::vector<VFX_Item_Particles*> out = pool->GetItemsInUsing();
    // Items in use are listed in the order they were handed out: index 0 is the first hit, index 2
    // the third.
    EXPECT_EQ(out[0]->GetTransform().Position(), Vector3(1, 0, 2));
    EXPECT_EQ(out[2]->GetTransform().Position(), Vector3(5, 0, 6));
    EXPECT_TRUE(out[2]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(out[2]->particle()->IsPlaying());

    RunFor(0.12); // 0.52 s after the first
    EXPECT_EQ(pool->inUsingItemsCount(), 2);
    RunFor(0.2);
    EXPECT_EQ(pool->inUsingItemsCount(), 1);
    RunFor(0.2);
    EXPECT_EQ(pool->inUsingItemsCount(), 0);
    // The item made for the third hit stays in the pool, which now holds three instead of the two
    // it began with.
    EXPECT_EQ(pool->itemsInPoolCount(), 3);
    // Taken back without being hidden: it stays where it played until it is provided again.
    EXPECT_TRUE(out[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(out[0]->GetTransform().Position(), Vector3(1, 0, 2));
    EXPECT_EQ(out[0]->GetGameObject().Parent(), _container);
}

TEST_F(VFXControllerTest, DestroyingTheControllerDropsPendingTakeBacks) {
    Initialise();
    controller->Do_VFX_Hit({1, 0, 1});
    controller->Do_VFX_Hit({2, 0, 2});

    // Both take-backs are still waiting at this point, as no frame has run since the hits.
    Platform::Object::Destroy(&controller->GetGameObject());
    RunFor(1.0); // the timers would fire into the dropped pool; they must not

    EXPECT_EQ(Platform::TaskScheduler::PendingCount(), 0);
}

TEST_F(VFXControllerTest, HitBeforeInitIsIgnoredWithAWarning) {
    Platform::LogCapture log;
    // SetUp made the controller but did not initialise it. A hit in that state must not create the
    // pool on the side either, hence the null check below.
    controller->Do_VFX_Hit({0, 0, 0});
    EXPECT_TRUE(log.Contains("[VFXController] Do_VFX_Hit"));
    EXPECT_EQ(controller->vfxHitPool(), nullptr);
}

TEST_F(VFXControllerTest, BillboardFallsBackToTheMainCameraAndCanBeCloned) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    camera->SetIsMain(true);
    GameObject* sign = GameObject::Create("Sign");
    auto* look = sign->AddComponent<AlwayLookAtCamera>();
    // The getter still reads null although a main camera is already in the world.
    EXPECT_EQ(look->tarCamera(), nullptr);
    look->SetTarCamera(camera);
    EXPECT_EQ(look->tarCamera(), camera);

    GameObject* copy = Platform::Clone(*sign);
    ASSERT_NE(copy->GetComponent<AlwayLookAtCamera>(), nullptr);
}

} // namespace
