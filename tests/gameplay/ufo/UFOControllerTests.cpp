#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/ufo/UFOController.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/JsonText.h"
#include "platform/motion/Animator.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace {

using Pennfold::Gameplay::MapItem_Obstacle_Animal;
using Pennfold::Gameplay::UFOController;
using Platform::GameObject;
using Platform::Vector3;

// A frame length and durations that binary fractions hold exactly, so the frame of each step of
// the flight is known.
constexpr double Frame = 0.125;
constexpr int FoodCow = 20;

const Vector3 UfoRest{0.0f, 6.0f, -4.0f};
const Vector3 BoardOffset{1.0f, 0.0f, 1.0f};

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class UFOControllerTest : public GameplayTest::BoardItemTest {
protected:
    void SetUp() override {
        BoardItemTest::SetUp();
        ufo = UFOController::Create();
        ufo->GetTransform().SetPosition(UfoRest);
        SetDurations(0.5f, 0.25f, 0.5f);
        ufo->DoInit().Forget();
        Step();

        // The target stands on a board that is itself moved, so local and world places differ.
        GameObject* board = GameObject::Create("Board");
        board->GetTransform().SetPosition(BoardOffset);
        target = Make<MapItem_Obstacle_Animal>(FoodCow);
        target->GetGameObject().SetParent(board, false);
        Place(*target, {2, 3, 0});
        targetLocal = target->GetTransform().LocalPosition();
        targetWorld = target->GetTransform().Position();
        frame = 0; // frames are counted from here, where the flights start
    }

    void SetDurations(float in, float abduction, float out) {
        ufo->SetMoveInDuration(in);
        ufo->SetUfoDuration(abduction);
        ufo->SetMoveOutDuration(out);
    }

    // Starts a flight whose callback counts itself and notes the frame it came in.
    void Fly() {
        ufo->DoUFO(target, [this] {
            ++callbacks;
            callbackFrame = frame;
        });
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            Platform::FrameLoop::Step(Frame);
        }
    }

    void ExpectTargetRestored() {
        ASSERT_NE(target, nullptr);
        ExpectNear(target->GetTransform().LocalPosition(), targetLocal, "target place");
        ExpectNear(target->GetTransform().LocalScale(), Vector3::One(), "target size");
    }

    UFOController* ufo = nullptr;
    MapItem_Obstacle_Animal* target = nullptr;
    Vector3 targetLocal;
    Vector3 targetWorld;
    int frame = 0;
    int callbacks = 0;
    int callbackFrame = -1;
};

TEST_F(UFOControllerTest, DoInitTakesTheRestingPlaceAndResetReturnsThere) {
    EXPECT_TRUE(ufo->isInitialized());
    ExpectNear(ufo->ufoDefaultPos(), UfoRest, "resting place");
    EXPECT_TRUE(ufo->animator()->IsInState(UFOController::ANIM_IDLE));

    ufo->GetTransform().SetPosition({3.0f, 1.0f, 3.0f});
    ufo->animator()->Play(UFOController::ANIM_UFO);
    ufo->Reset();
    ExpectNear(ufo->GetTransform().Position(), UfoRest, "after Reset");
    EXPECT_TRUE(ufo->animator()->IsInState(UFOController::ANIM_IDLE));
    EXPECT_FALSE(ufo->isUFOing());
}

TEST_F(UFOControllerTest, DoInitEndsAtTheEndOfTheFrameAndResetBeforeItKeepsThePlace) {
    UFOController* fresh = UFOController::Create();
    fresh->GetTransform().SetPosition({-2.0f, 4.0f, 0.0f});
    // No resting place yet: Reset must not throw the UFO to the origin.
    fresh->Reset();
    ExpectNear(fresh->GetTransform().Position(), {-2.0f, 4.0f, 0.0f}, "Reset before DoInit");

    Platform::Task<void> init = fresh->DoInit();
    EXPECT_TRUE(fresh->isInitialized());
    EXPECT_FALSE(init.IsCompleted());
    Step();
    EXPECT_TRUE(init.IsSucceeded());
}

struct FlightTiming {
    float in, abduction, out;
    int callbackFrame; // (2 x in + 3 x abduction) / Frame
    int landingFrame;  // callback + 1.5 x out, over Frame
};

class UFOFlightTimingTest : public UFOControllerTest, public ::testing::WithParamInterface<FlightTiming> {};

TEST_P(UFOFlightTimingTest, CallsBackBeforeTheFlightHomeAndFliesForTheWholeLength) {
    const FlightTiming timing = GetParam();
    SetDurations(timing.in, timing.abduction, timing.out);
    Vector3 ufoAtCallback, targetAtCallback, targetSizeAtCallback;
    ufo->DoUFO(target, [&] {
        ++callbacks;
        callbackFrame = frame;
        ufoAtCallback = ufo->GetTransform().Position();
        targetAtCallback = target->GetTransform().Position();
        targetSizeAtCallback = target->GetTransform().LocalScale();
    });
    EXPECT_TRUE(ufo->isUFOing());

    int firstIdleFrame = -1;
    while (frame <= timing.landingFrame + 1) {
        Step();
        if (!ufo->isUFOing() && firstIdleFrame < 0) {
            firstIdleFrame = frame;
        }
    }
    // The wait checks once per frame: it sees the landing in the frame after the sequence ends.
    EXPECT_EQ(firstIdleFrame, timing.landingFrame + 1);
    EXPECT_TRUE(ufo->flightTask().IsSucceeded());

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(callbackFrame, timing.callbackFrame);
    // At the callback the UFO hovers over the target's old cell and the target is gone into it,
    // drawn up to where the UFO started.
    ExpectNear(ufoAtCallback, targetWorld, "UFO at the callback");
    ExpectNear(targetSizeAtCallback, Vector3::Zero(), "target size at the callback");
    ExpectNear(targetAtCallback, UfoRest, "target at the callback");
    ExpectNear(ufo->GetTransform().Position(), UfoRest, "UFO after landing");
}

INSTANTIATE_TEST_SUITE_P(Durations, UFOFlightTimingTest,
                         ::testing::Values(FlightTiming{0.5f, 0.25f, 0.5f, 14, 20},
                                           FlightTiming{0.25f, 0.5f, 1.0f, 16, 28},
                                           FlightTiming{0.0f, 0.0f, 0.0f, 1, 1}));

TEST_F(UFOControllerTest, PlaysTheAbductionStateFromItsOffsetAfterTheHover) {
    Fly();
    Step(7); // flight in and most of the hover: 2 x 0.5 s is frame 8
    EXPECT_TRUE(ufo->animator()->IsInState(UFOController::ANIM_IDLE));
    Step();
    EXPECT_TRUE(ufo->animator()->IsInState(UFOController::ANIM_UFO));
    EXPECT_GE(ufo->animator()->StateTime(), ufo->ufoDuration());
}

struct StopMoment {
    const char* name;
    int frame;
    bool abductedBefore; // the callback has already run when Reset comes
};

class UFOResetTest : public UFOControllerTest, public ::testing::WithParamInterface<StopMoment> {};

TEST_P(UFOResetTest, StopsTheFlightWithoutCompletingIt) {
    const StopMoment moment = GetParam();
    Fly();
    Step(moment.frame);
    ASSERT_EQ(callbacks, moment.abductedBefore ? 1 : 0);

    ufo->Reset();
    EXPECT_FALSE(ufo->isUFOing());
    ExpectNear(ufo->GetTransform().Position(), UfoRest, "UFO after Reset");
    EXPECT_TRUE(ufo->animator()->IsInState(UFOController::ANIM_IDLE));
    if (!moment.abductedBefore) {
        ExpectTargetRestored();
    }

    // Nothing of the stopped flight runs on: no late callback, the UFO and target stay put.
    const Vector3 targetSize = target->GetTransform().LocalScale();
    Step(40);
    EXPECT_EQ(callbacks, moment.abductedBefore ? 1 : 0);
    EXPECT_FALSE(ufo->isUFOing());
    ExpectNear(ufo->GetTransform().Position(), UfoRest, "UFO later");
    ExpectNear(target->GetTransform().LocalScale(), targetSize, "target size later");
    EXPECT_TRUE(ufo->flightTask().IsCancelled());
}

INSTANTIATE_TEST_SUITE_P(Moments, UFOResetTest,
                         ::testing::Values(StopMoment{"FlyingIn", 3, false}, StopMoment{"Shrinking", 9, false},
                                           StopMoment{"DrawnUp", 12, false}, StopMoment{"FlyingHome", 16, true}),
                         [](const ::testing::TestParamInfo<StopMoment>& info) { return info.param.name; });

TEST_F(UFOControllerTest, ResetFromTheCallbackEndsTheFlightThere) {
    ufo->DoUFO(target, [this] {
        ++callbacks;
        ufo->Reset(); // a new board is built when the removal ends the sub-level
    });
    Step(40);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ufo->isUFOing());
    ExpectNear(ufo->GetTransform().Position(), UfoRest, "UFO");
}

TEST_F(UFOControllerTest, ANewFlightStopsTheOneUnderWay) {
    MapItem_Obstacle_Animal* second = Make<MapItem_Obstacle_Animal>(FoodCow);
    Place(*second, {5, 1, 0});
    Fly();
    Step(10);
    int secondCallbacks = 0;
    ufo->DoUFO(second, [&] { ++secondCallbacks; });
    ExpectTargetRestored();

    Step(21);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(secondCallbacks, 1);
    EXPECT_FALSE(ufo->isUFOing());
    ExpectNear(second->GetTransform().LocalScale(), Vector3::Zero(), "second target");
    ExpectTargetRestored();
}

struct LossMoment {
    const char* name;
    int frame;
    bool immediate;
};

class UFOTargetLostTest : public UFOControllerTest, public ::testing::WithParamInterface<LossMoment> {};

// The rules wait for the callback to leave their waiting state, so it must still come, once, at
// its time, and the UFO must still fly home.
TEST_P(UFOTargetLostTest, FlightGoesOnWithoutItsTarget) {
    const LossMoment moment = GetParam();
    Fly();
    Step(moment.frame);
    GameObject* targetObject = &target->GetGameObject();
    target = nullptr;
    if (moment.immediate) {
        Platform::Object::DestroyImmediate(targetObject);
    } else {
        Platform::Object::Destroy(targetObject);
    }
    Step(25 - moment.frame);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(callbackFrame, 14);
    EXPECT_FALSE(ufo->isUFOing());
    ExpectNear(ufo->GetTransform().Position(), UfoRest, "UFO after landing");
    ufo->Reset();
    EXPECT_FALSE(ufo->isUFOing());
}

INSTANTIATE_TEST_SUITE_P(Moments, UFOTargetLostTest,
                         ::testing::Values(LossMoment{"FlyingInDeferred", 3, false},
                                           LossMoment{"ShrinkingImmediate", 9, true},
                                           LossMoment{"DrawnUpDeferred", 12, false}),
                         [](const ::testing::TestParamInfo<LossMoment>& info) { return info.param.name; });

TEST_F(UFOControllerTest, DestroyingTheUFOMidFlightDropsTheCallbackAndRestoresTheTarget) {
    Fly();
    Step(10);
    Platform::Object::DestroyImmediate(&ufo->GetGameObject());
    ufo = nullptr;
    Step(30);
    EXPECT_EQ(callbacks, 0);
    ExpectTargetRestored();
}

TEST_F(UFOControllerTest, RefusesANullTarget) {
    Platform::LogCapture log;
    ufo->DoUFO(nullptr, [this] { ++callbacks; });
    EXPECT_FALSE(ufo->isUFOing());
    Step(30);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(log.Contains("[UFOController] DoUFO | no target"));
}

TEST_F(UFOControllerTest, CreateGivesADrawableUFOWithBothStates) {
    auto* sprite = ufo->GetGameObject().GetComponent<Platform::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(ufo->animator(), nullptr);
    EXPECT_EQ(ufo->animator(), ufo->GetGameObject().GetComponent<Platform::Animator>());
    for (const char* state : {UFOController::ANIM_IDLE, UFOController::ANIM_UFO}) {
        EXPECT_NE(ufo->animator()->Controller()->FindState(state), nullptr) << state;
    }

    // The sprite must be one the desktop renderer knows, or it draws a labelled box.
    std::ifstream file(std::string(PENNFOLD_SOURCE_DIR) + "/content/sprites/sprites.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = Platform::JsonText::Parse(text.str());
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.value["sprites"].contains(sprite->SpriteName())) << sprite->SpriteName();
}

} // namespace
