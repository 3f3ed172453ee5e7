/*
 * Drives an Animator through the frame loop in 0.02 s steps and checks its current state, its
 * place in the clip and the clip events that fired. The fixture builds one controller of four
 * states and puts it on an object beside a component that records named events. Tests change the
 * state by Play or by parameters, step some frames and read the animator back. Parameters take
 * effect on a step, while Play acts inside the call. Expected values are sums of 0.02 s frames,
 * and events whose exact frame is asserted lie between two frame boundaries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Animator.h"
#include "tests/platform/motion/MotionTestFixture.h"

using namespace Platform;
using MotionTests::MotionTest;

namespace {

// Takes clip events by method name, as a game component on the animated object would.
class ChestHandler : public Component, public ClipEventReceiver {
public:
    // The result tells whether the name was handled. A recorded call carries the frame number, and
    // any name but this one is turned down.
    bool ReceiveClipEvent(const std::string& method) override {
        if (method == "OnChestDropDone") {
            calls.push_back(method + "@" + std::to_string(Time::FrameCount()));
            return true;
        }
        return false;
    }
    std::vector<std::string> calls;
};

class AnimatorFixture : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        auto controller = std::make_shared<AnimatorController>();
        // Idle is added first and is the state the animator starts in. The order of the AddState
        // calls is also the order of Clips(), so moving one changes the indexes the first test
        // reads.
        controller->AddState("Idle", AnimationClip{"idle-clip", 0.1, true, {}}.AddEvent(0.05, [this] { ++idleEvents; }));
        controller->AddState("Run", AnimationClip{"run-clip", 0.5, false, {}}.AddEvent(0.25, [this] {
            runEvents.push_back(Time::FrameCount());
        }));
        controller->AddState("DropChest", AnimationClip{"drop", 0.3, false, {}}.AddEvent(0.3, "OnChestDropDone"));
        controller->AddState("Sit", AnimationClip{"sit", 1.0, false, {}});
        // This transition names no source state; the trigger test takes it from Idle.
        controller->AddTransition({.to = "Run", .trigger = "run"});
        controller->AddTransition({.from = "Run", .to = "Idle", .atClipEnd = true});
        controller->AddTransition({.from = "Idle", .to = "Sit", .boolParameter = "sitting"});
        // The comparison is against 0.5: an energy of 0.4 keeps the animator in Sit, 0.9 lets it
        // return to Idle.
        controller->AddTransition({.from = "Sit",
                                   .to = "Idle",
                                   .floatParameter = "energy",
                                   .floatCondition = FloatCondition::Greater,
                                   .threshold = 0.5f});
        object = GameObject::Create("Animal");
        handler = object->AddComponent<ChestHandler>();
        animator = object->AddComponent<Animator>(controller);
    }

    GameObject* object = nullptr;
    ChestHandler* handler = nullptr;
    Animator* animator = nullptr;
    int idleEvents = 0;
    std::vector<long> runEvents;
};

} // namespace

TEST_F(AnimatorFixture, StartsInItsDefaultStateAndListsItsClips) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    const auto& clips = animator->Clips();
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[1].name, "run-clip");
    EXPECT_DOUBLE_EQ(clips[1].length, 0.5);
    EXPECT_DOUBLE_EQ(clips[2].length, 0.3);
}

TEST_F(AnimatorFixture, ClipEventFiresOnceAtItsTime) {
    // The second argument is the layer and the third the normalised time to start at, here the
    // clip's beginning.
    ASSERT_TRUE(animator->Play("Run", 0, 0));
    Steps(12); // 0.24
    EXPECT_TRUE(runEvents.empty());
    // 0.24 s of a 0.5 s clip is 0.48.
    EXPECT_NEAR(animator->NormalizedTime(), 0.48, 1e-6);
    Steps(1); // 0.26
    // The event at 0.25 lies between frame 12 (0.24) and frame 13 (0.26), so it is recorded in
    // frame 13, counted from the time reset in SetUp.
    EXPECT_EQ(runEvents, (std::vector<long>{13}));
    Steps(10);
    EXPECT_EQ(runEvents.size(), 1u);
    // 23 frames are 0.46 s, still short of the 0.5 s end where the transition to Idle would be
    // taken.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
}

TEST_F(AnimatorFixture, SpeedScalesTheClipAndItsEvents) {
    animator->SetSpeed(2);
    animator->Play("Run");
    // At speed 2 a frame moves the clip by 0.04 s: six frames reach 0.24, and the seventh reaches
    // 0.28 and passes the event at 0.25.
    Steps(6); // 0.24 s of clip
    EXPECT_TRUE(runEvents.empty());
    Steps(1);
    EXPECT_EQ(runEvents, (std::vector<long>{7}));

    animator->SetSpeed(0); // frozen on the first frame, as a food item waits
    // Playing the state that is already current starts it again from 0, which is why the time
    // below is exactly 0 and not where the first run had got to.
    animator->Play("Run");
    Steps(50);
    EXPECT_EQ(runEvents.size(), 1u);
    EXPECT_EQ(animator->NormalizedTime(), 0);
    // A negative speed is held at 0, so a clip does not run backwards.
    animator->SetSpeed(-3);
    EXPECT_EQ(animator->Speed(), 0);
}

TEST_F(AnimatorFixture, LoopingClipFiresOncePerPass) {
    Steps(16); // 0.32: events at 0.05, 0.15, 0.25
    EXPECT_EQ(idleEvents, 3);
    // Normalised time of a looping clip counts whole passes and does not wrap: 0.32 s over a 0.1 s
    // clip is 3.2.
    EXPECT_NEAR(animator->NormalizedTime(), 3.2, 1e-5);
    // The step goes from 0.32 to 0.68 and passes the events at 0.35, 0.45, 0.55 and 0.65, so the
    // count goes from 3 to 7.
    animator->Advance(0.36); // one long step crosses four passes
    EXPECT_EQ(idleEvents, 7);
}

TEST_F(AnimatorFixture, NamedEventReachesTheComponentsOfItsObject) {
    animator->Play("DropChest");
    Steps(15); // 0.30 (summed steps land within a hair of the event's time)
    Steps(1);
    ASSERT_EQ(handler->calls.size(), 1u);
    Steps(20); // the clip does not loop: no second call
    EXPECT_EQ(handler->calls.size(), 1u);
    // No transition leads out of DropChest, so the clip holds at its end: after 36 frames (0.72 s)
    // the value is still 1, not 2.4.
    EXPECT_NEAR(animator->NormalizedTime(), 1, 1e-6);

    LogCapture log;
    // The handler is still on the object but returns false for this name, so the event counts as
    // having no receiver and is logged. Five frames (0.10 s) carry the clip past its event at
    // 0.05.
    object->AddComponent<Animator>(std::make_shared<AnimatorController>(
        AnimatorController().AddState("Open", AnimationClip{"open", 0.1, false, {}}.AddEvent(0.05, "OnChestStartOpen"))));
    Steps(5);
    EXPECT_TRUE(log.Contains("clip event \"OnChestStartOpen\" has no receiver on Animal"));
}

TEST_F(AnimatorFixture, TriggersBoolsAndFloatsChangeStates) {
    animator->SetTrigger("run");
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_FALSE(animator->IsTriggerSet("run")); // consumed
    // Run was entered on the step before, and 26 frames are 0.52 s against its 0.5 s clip.
    Steps(26); // past the run clip's end
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetBool("sitting", true);
    Steps(1);
    EXPECT_TRUE(animator->IsInState("Sit"));
    // Left true, this would satisfy the Idle to Sit transition again as soon as energy brings the
    // animator back to Idle.
    animator->SetBool("sitting", false);
    animator->SetFloat("energy", 0.4f);
    Steps(1);
    EXPECT_TRUE(animator->IsInState("Sit"));
    animator->SetFloat("energy", 0.9f);
    Steps(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("energy"), 0.9f);
}

TEST_F(AnimatorFixture, PlayAtANormalisedTimeAndBadNames) {
    LogCapture log;
    animator->Play("Sit", 0, 1);
    EXPECT_EQ(animator->NormalizedTime(), 1);
    // Layer -1 is accepted and plays the state, unlike layer 1 below. The state restarts at the
    // given time even though it is already current.
    animator->Play("Sit", -1, 0.25f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
    EXPECT_DOUBLE_EQ(animator->CurrentClipLength(), 1.0);

    // A Play that fails returns false, logs the reason and leaves the current state as it was.
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_FALSE(animator->Play("Idle", 1));
    EXPECT_EQ(animator->CurrentStateName(), "Sit");
    EXPECT_TRUE(log.Contains("no state \"Fly\" on Animal"));
    EXPECT_TRUE(log.Contains("no layer 1 on Animal"));
}

TEST_F(AnimatorFixture, StandsStillWhileDisabledAndStopsAnEventStepWhenAnEventPlays) {
    animator->SetEnabled(false);
    Steps(10);
    EXPECT_EQ(animator->StateTime(), 0);
    animator->SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(animator->StateTime(), 0.02, 1e-9);

    // An event that plays another state ends the step: the old clip's later events stay unfired.
    int later = 0;
    Animator* self = animator;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("A", AnimationClip{"a", 1.0, false, {}}
                                  .AddEvent(0.1, [self] { self->Play("B"); })
                                  .AddEvent(0.2, [&later] { ++later; }));
    controller->AddState("B", AnimationClip{"b", 1.0, false, {}});
    animator->SetController(controller);
    // The step would cross both events. The first one plays B, and the 0.4 s left over is not
    // given to B, so its state time is 0.
    animator->Advance(0.5);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_EQ(later, 0);
    EXPECT_EQ(animator->StateTime(), 0);
}

TEST_F(AnimatorFixture, AnEventMayDestroyItsObject) {
    auto controller = std::make_shared<AnimatorController>();
    GameObject* target = object;
    // The object is destroyed while its own animator is in the middle of firing events. The second
    // event, at 0.06, lies at the end of the same 0.04 to 0.06 frame, so the animator has to stop
    // at once and not go on through its list.
    controller->AddState("End", AnimationClip{"end", 0.1, false, {}}.AddEvent(0.05, [target] {
        Object::DestroyImmediate(target);
    }).AddEvent(0.06, [] { FAIL() << "ran after its object was gone"; }));
    animator->SetController(controller);
    Steps(5);
    // The pointer dangles after the event has run, so it is cleared.
    object = nullptr;
    SUCCEED();
}

TEST_F(MotionTest, AControllerThatGrowsAfterItsAnimatorsStartedIsPlayedAsItIsNow) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", AnimationClip{"idle", 0.1, true, {}});
    Animator* animator = GameObject::Create("Animal")->AddComponent<Animator>(controller);
    Steps(2);
    ASSERT_EQ(animator->CurrentStateName(), "Idle");

    // A transition to a state not there yet is not taken; once the state is added, it is.
    controller->AddState("Jump", AnimationClip{"jump", 0.1, false, {}});
    controller->AddTransition({.from = "Idle", .to = "Jump", .trigger = "jump"});
    controller->AddTransition({.from = "Jump", .to = "Land", .atClipEnd = true});
    animator->SetTrigger("jump");
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    // Ten frames are 0.2 s, twice the length of the jump clip, yet the animator holds in Jump
    // because Land does not exist.
    Steps(10);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    controller->AddState("Land", AnimationClip{"land", 0.2, false, {}});
    // The end of the clip is still behind it, so the first step after Land is added takes the
    // transition.
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Land");

    // A state given a new clip keeps its animators in it, playing the new clip.
    controller->AddState("Land", AnimationClip{"land-long", 2.0, false, {}});
    EXPECT_EQ(animator->CurrentStateName(), "Land");
    EXPECT_DOUBLE_EQ(animator->CurrentClipLength(), 2.0);
    // A state added later leaves the animator where it is.
    controller->AddState("Sleep", AnimationClip{"sleep", 1.0, true, {}});
    EXPECT_EQ(animator->CurrentStateName(), "Land");
}
