/*
 * Steps ParticleSystem through simulated frames and checks when an effect plays, when it is still
 * alive and how it restarts. Playing ends with the duration or Stop, while alive lasts until the
 * particles already out have expired or been cleared. Unlike audio, effects follow scaled game
 * time, so the fixture restores the time scale after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"

using namespace Platform;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
    }
    void TearDown() override {
        World::Instance().Reset();
        Time::SetTimeScale(1);
    }

    // The object's active state is set before the component is added, so an inactive effect can
    // still be configured before it first plays. The 0.5 second lifetime sets how long particles
    // outlast the duration.
    ParticleSystem* Make(double duration, bool loop, bool active = true) {
        GameObject* object = GameObject::Create("Effect");
        object->SetActive(active);
        auto* particles = object->AddComponent<ParticleSystem>();
        particles->SetDuration(duration);
        particles->SetLoop(loop);
        particles->SetStartLifetime(0.5);
        return particles;
    }
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(seconds);
        }
    }
};

TEST_F(ParticleTest, OneTimeSystemStopsByItselfAfterItsDurationInGameTime) {
    ParticleSystem* particles = Make(1.0, false);
    EXPECT_TRUE(particles->IsPlaying()); // plays when its object becomes active
    Frames(4, 0.2);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_NEAR(particles->Time(), 0.8, 1e-9);
    // From 0.8 this step goes to 1.05, past the duration of 1.0. Two more steps of 0.25 then use
    // up the 0.5 second lifetime.
    Frames(1, 0.25);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_TRUE(particles->IsAlive()); // its last particles still show
    Frames(2, 0.25);
    EXPECT_FALSE(particles->IsAlive());

    // Frozen game time freezes the effect too.
    particles->Play();
    Time::SetTimeScale(0);
    Frames(10, 0.25);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->Time(), 0.0);
}

TEST_F(ParticleTest, LoopingSystemPlaysOnUntilStopped) {
    ParticleSystem* particles = Make(1.0, true);
    // Six steps make 1.5 seconds, which wraps to 0.5 in a loop of 1.0.
    Frames(6, 0.25);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_NEAR(particles->Time(), 0.5, 1e-9);
    particles->Stop();
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_TRUE(particles->IsAlive());
    particles->Clear();
    EXPECT_FALSE(particles->IsAlive());
}

TEST_F(ParticleTest, PlayGoesOnWhilePlayingAndRestartBeginsAgain) {
    ParticleSystem* particles = Make(1.0, false);
    Frames(2, 0.25);
    particles->Play();
    EXPECT_NEAR(particles->Time(), 0.5, 1e-9);
    particles->Restart();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->Time(), 0.0);
    // Without the restart these steps would take it from 0.5 to 1.25, past its end; now it stands
    // at 0.75.
    Frames(3, 0.25);
    EXPECT_TRUE(particles->IsPlaying()); // the restart gave it its full duration again
}

TEST_F(ParticleTest, InactiveEffectStartsWhenItsObjectIsActivatedUnlessTurnedOff) {
    ParticleSystem* hidden = Make(1.0, false, false);
    EXPECT_FALSE(hidden->IsPlaying());
    hidden->GetGameObject().SetActive(true);
    EXPECT_TRUE(hidden->IsPlaying());
    hidden->GetGameObject().SetActive(false);
    EXPECT_FALSE(hidden->IsAlive());

    ParticleSystem* manual = Make(1.0, false, false);
    // Must come before the activation, which is what would start the effect.
    manual->SetPlayOnAwake(false);
    manual->GetGameObject().SetActive(true);
    EXPECT_FALSE(manual->IsPlaying());
}

} // namespace
