#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/gui/GUIAnimation.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/Culture.h"
#include "platform/motion/AnimationCurve.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Velloc::GUI;

namespace {

constexpr double Step = 0.02;
// Binary-fraction steps keep cycle arithmetic exact where a test reads values frame by frame.
constexpr double QuarterStep = 0.25;

enum class Driver { PerFrame, Routine };
void PrintTo(Driver driver, std::ostream* out) { *out << (driver == Driver::PerFrame ? "PerFrame" : "Routine"); }

std::string DriverName(const testing::TestParamInfo<Driver>& info) {
    return info.param == Driver::PerFrame ? "PerFrame" : "Routine";
}

class GUIAnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        element = GameObject::Create("Element");
        anim = element->AddComponent<GUIAnimation>();
        anim->AnimationBeginEvent.Add([this] { ++begins; });
        anim->AnimationEndEvent.Add([this] { ++ends; });
    }
    void TearDown() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
    }

    // Plays with isReverseAnim, isResetPos and the driver given as the parameter list does.
    void Play(Driver driver, bool reverse = false, bool resetPos = true) {
        anim->PlayGUIAnimation(GUIParameter{reverse, resetPos, driver == Driver::Routine});
    }
    // Steps frames until the effect is idle; false when it still runs after maxFrames.
    bool RunToIdle(double step = Step, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames && anim->IsPlaying(); ++i) {
            FrameLoop::Step(step);
        }
        return !anim->IsPlaying();
    }
    Transform& Node() { return element->GetTransform(); }

    GameObject* element = nullptr;
    GUIAnimation* anim = nullptr;
    int begins = 0;
    int ends = 0;
};

class GUIAnimationDrivers : public GUIAnimationFixture, public ::testing::WithParamInterface<Driver> {};

// Zoom: scale = start x zoomScale x (v + 1), so a curve from 0 to 1 ends on twice the start scale;
// the last step puts the start scale back, or makes the end scale the new start.
TEST_P(GUIAnimationDrivers, ZoomEndsOnTwiceTheScaleThenResetsOrKeepsIt) {
    for (bool resetPos : {true, false}) {
        SCOPED_TRACE(resetPos ? "isResetPos" : "keep");
        Node().SetLocalScale({2, 2, 1});
        anim->animType = GUIAnimType::Zoom;
        anim->zoomScale = 1;
        anim->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
        Vector3 atCycleEnd;
        int id = anim->AnimationEndEvent.Add([&] { atCycleEnd = Node().LocalScale(); });

        Play(GetParam(), false, resetPos);
        EXPECT_EQ(Node().LocalScale(), (Vector3{2, 2, 1})); // v(0) = 0: the start scale
        ASSERT_TRUE(RunToIdle());
        EXPECT_EQ(atCycleEnd, (Vector3{4, 4, 2}));
        if (resetPos) {
            EXPECT_EQ(Node().LocalScale(), (Vector3{2, 2, 1}));
            EXPECT_EQ(anim->OriginScale(), (Vector3{2, 2, 1}));
        } else {
            EXPECT_EQ(Node().LocalScale(), (Vector3{4, 4, 2}));
            EXPECT_EQ(anim->OriginScale(), (Vector3{4, 4, 2}));
        }
        anim->AnimationEndEvent.Remove(id);
        Node().SetLocalScale({1, 1, 1});
    }
}

// Several with loopCount 3: a begin at the start and after the first and second cycle ends, an end
// at every cycle end. A count below 1 begins and goes straight to the final step.
TEST_P(GUIAnimationDrivers, CycleCountsRaiseBeginAndEndEvents) {
    struct Case {
        GUIAnimPlayType playType;
        int loopCount;
        int begins;
        int ends;
    };
    const Case cases[] = {
        {GUIAnimPlayType::Once, 0, 1, 1},
        {GUIAnimPlayType::Several, 3, 3, 3},
        {GUIAnimPlayType::Several, 1, 1, 1},
        {GUIAnimPlayType::Several, 0, 1, 0},
        {GUIAnimPlayType::Several, -2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.playType) * 100 + c.loopCount);
        begins = ends = 0;
        Node().SetLocalPosition({5, 0, 0});
        anim->animType = GUIAnimType::MoveHorizontal;
        anim->moveDistance = 10;
        anim->animCurve = AnimationCurve::Linear(0, 0, 0.2f, 1);
        anim->playType = c.playType;
        anim->loopCount = c.loopCount;
        Play(GetParam());
        ASSERT_TRUE(RunToIdle());
        EXPECT_EQ(begins, c.begins);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(Node().LocalPosition(), (Vector3{5, 0, 0}));
    }
}

// Loop repeats until force-ended; the force end raises one more end and writes the reset values.
TEST_P(GUIAnimationDrivers, LoopRunsUntilForceEnded) {
    Node().SetLocalPosition({1, 2, 3});
    anim->animType = GUIAnimType::MoveVertical;
    anim->moveDistance = 100;
    anim->animCurve = AnimationCurve::Linear(0, 0, 0.1f, 1);
    anim->playType = GUIAnimPlayType::Loop;
    Play(GetParam());
    for (int i = 0; i < 60; ++i) {
        FrameLoop::Step(Step);
    }
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_GE(ends, 5);
    EXPECT_EQ(begins, ends + 1);
    int endsBefore = ends;
    anim->ForceEndAnim();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(ends, endsBefore + 1);
    EXPECT_EQ(Node().LocalPosition(), (Vector3{1, 2, 3}));
    FrameLoop::Step(Step);
    EXPECT_EQ(ends, endsBefore + 1);
}

// Force end writes a cycle's end value, then the final step: reset, or the end becomes the start.
TEST_P(GUIAnimationDrivers, ForceEndWritesTheEndValues) {
    struct Case {
        bool reverse;
        bool resetPos;
        Vector3 position;
    };
    const Case cases[] = {
        {false, true, {0, 0, 0}},
        {false, false, {40, 0, 0}},
        {true, false, {0, 0, 0}}, // reversed, the end is the curve's start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reverse) + std::to_string(c.resetPos));
        Node().SetLocalPosition({0, 0, 0});
        ends = 0;
        anim->animType = GUIAnimType::MoveHorizontal;
        anim->moveDistance = 40;
        anim->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
        Play(GetParam(), c.reverse, c.resetPos);
        for (int i = 0; i < 10; ++i) {
            FrameLoop::Step(Step);
        }
        anim->ForceEndAnim();
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(Node().LocalPosition(), c.position);
        EXPECT_EQ(anim->OriginPosition(), (c.resetPos ? Vector3{0, 0, 0} : c.position));
        anim->ForceEndAnim(); // nothing runs any more
        EXPECT_EQ(ends, 1);
    }
}

// Playing again while running stops the first run: one element, one run, one set of events.
TEST_P(GUIAnimationDrivers, PlayingAgainStopsTheRunningOne) {
    anim->animType = GUIAnimType::MoveHorizontal;
    anim->moveDistance = 10;
    anim->animCurve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    Play(GetParam());
    for (int i = 0; i < 10; ++i) {
        FrameLoop::Step(Step);
    }
    Vector3 midway = Node().LocalPosition();
    ASSERT_GT(midway.x, 0);
    Play(GetParam());
    EXPECT_EQ(anim->OriginPosition(), midway); // a new play starts from where the element is
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Node().LocalPosition(), midway);
}

// Fewer than two keys: neither driver starts, and a force end does nothing.
TEST_P(GUIAnimationDrivers, CurveWithoutTwoKeysPlaysNothing) {
    anim->animType = GUIAnimType::MoveHorizontal;
    anim->moveDistance = 10;
    for (int keys : {0, 1}) {
        anim->animCurve = AnimationCurve();
        if (keys == 1) {
            anim->animCurve.AddKey(0, 1);
        }
        Play(GetParam());
        EXPECT_FALSE(anim->IsPlaying());
        anim->ForceEndAnim();
        EXPECT_EQ(begins + ends, 0);
        EXPECT_EQ(Node().LocalPosition(), (Vector3{0, 0, 0}));
    }
}

// The scroll effects write their end text (the start when reversed); a missing text box is
// logged once and the effect still runs its cycles.
TEST_P(GUIAnimationDrivers, ScrollEffectsEndOnTheirRangeEnds) {
    Culture::SetCurrent("en-US");
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    anim->textBox = text;
    anim->animCurve = AnimationCurve::Linear(0, 0, 0.2f, 1);

    anim->animType = GUIAnimType::ScrollInt;
    anim->fromInt = 10;
    anim->toInt = 250;
    Play(GetParam());
    EXPECT_EQ(text->GetText(), "10");
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(text->GetText(), "250");
    Play(GetParam(), true);
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(text->GetText(), "10");

    anim->animType = GUIAnimType::ScrollFloat;
    anim->fromFloat = 0;
    anim->toFloat = 2.5f;
    Play(GetParam());
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(text->GetText(), "2.5");

    LogCapture log;
    anim->textBox = nullptr;
    ends = 0;
    Play(GetParam());
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log.Count("[GUIAnimation] Element has no textBox for its number; the text is skipped"), 1);
    Culture::SetCurrent("");
}

INSTANTIATE_TEST_SUITE_P(BothDrivers, GUIAnimationDrivers, ::testing::Values(Driver::PerFrame, Driver::Routine),
                         DriverName);

// Blink with showingPercent 0.5 and a one-second cycle: shown for the first half, scale 0 for the
// second; reversed it is hidden first. The cycle ends on the start scale (0 reversed), and the
// final step puts the start scale back either way. Read frame by frame on the per-frame driver,
// which writes the value for the time it measured on the frame before.
TEST_F(GUIAnimationFixture, BlinkShowsForItsShareOfTheCycle) {
    struct Case {
        bool reverse;
        std::vector<float> perFrame; // blink factor after the play and after each of four frames
        float cycleEnd;
    };
    const Case cases[] = {
        {false, {1, 1, 1, 0, 0}, 1},
        {true, {0, 0, 0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverse);
        FrameLoop::ResetTime();
        Node().SetLocalScale({3, 3, 3});
        anim->animType = GUIAnimType::Blink;
        anim->showingPercent = 0.5f;
        anim->animCurve = AnimationCurve::Linear(0, 0, 1, 0);
        anim->isReverseAnim = c.reverse;
        anim->PlayGUIAnimation(GUIParameter{});
        std::vector<float> seen{Node().LocalScale().x / 3};
        for (int i = 0; i < 4; ++i) {
            FrameLoop::Step(QuarterStep);
            seen.push_back(Node().LocalScale().x / 3);
        }
        EXPECT_EQ(seen, c.perFrame);
        FrameLoop::Step(QuarterStep);
        EXPECT_EQ(Node().LocalScale().x, 3 * c.cycleEnd);
        FrameLoop::Step(QuarterStep);
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_EQ(Node().LocalScale(), (Vector3{3, 3, 3}));
    }
}

// The per-frame cycle is the last key's time, the timed routine's the span between first and
// last key; both sample the curve from 0, so before the first key the curve reads its first value.
TEST_F(GUIAnimationFixture, CycleLengthDependsOnTheDriver) {
    AnimationCurve curve = AnimationCurve::Linear(0.2f, 0, 1.2f, 1);
    for (Driver driver : {Driver::PerFrame, Driver::Routine}) {
        SCOPED_TRACE(driver == Driver::PerFrame ? "per frame" : "routine");
        FrameLoop::ResetTime();
        anim->animType = GUIAnimType::MoveHorizontal;
        anim->moveDistance = 10;
        anim->animCurve = curve;
        double endTime = -1;
        float xAtHalfSecond = -1;
        int id = anim->AnimationEndEvent.Add([&] { endTime = Time::TimeSinceStart(); });
        Play(driver);
        while (anim->IsPlaying() && Time::TimeSinceStart() < 5) {
            FrameLoop::Step(Step);
            if (xAtHalfSecond < 0 && Time::TimeSinceStart() >= 0.5 - 1e-9) {
                xAtHalfSecond = Node().LocalPosition().x;
            }
        }
        double expected = driver == Driver::PerFrame ? 1.2 : 1.0;
        EXPECT_GE(endTime, expected - 1e-6);
        EXPECT_LE(endTime, expected + 2 * Step + 1e-6);
        // At 0.5 s the curve is read near t = 0.5 (0.3 of the way), not at t = 0.7.
        EXPECT_NEAR(xAtHalfSecond, 10 * curve.Evaluate(0.48f), 0.25f);
        anim->AnimationEndEvent.Remove(id);
    }
}

TEST_F(GUIAnimationFixture, OnceWithoutResetMakesTheEndTheNewStart) {
    Node().SetLocalPosition({1, 1, 0});
    anim->animType = GUIAnimType::MoveToLocalPos;
    anim->moveTo = {11, -4, 0};
    anim->animCurve = AnimationCurve::Linear(0, 0, 0.2f, 1);
    anim->PlayGUIAnimation(GUIParameter{false, false});
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(Node().LocalPosition(), (Vector3{11, -4, 0}));
    EXPECT_EQ(anim->OriginPosition(), (Vector3{11, -4, 0}));
    // A rotation the same way, on top of what the element holds now.
    anim->animType = GUIAnimType::RotateZ;
    anim->rotAngle = 30;
    anim->PlayGUIAnimation(GUIParameter{});
    ASSERT_TRUE(RunToIdle());
    EXPECT_EQ(Node().LocalEulerAngles(), (Vector3{0, 0, 30}));
}

// Element 0, 1, 2 set the flags when they are bools; other types leave them as they are.
TEST_F(GUIAnimationFixture, ParameterListSetsOnlyFlagsGivenAsBools) {
    anim->animType = GUIAnimType::MoveHorizontal;
    anim->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
    anim->PlayGUIAnimation(GUIParameter{1, std::string("no"), true});
    EXPECT_FALSE(anim->isReverseAnim);
    EXPECT_TRUE(anim->isResetPos);
    EXPECT_TRUE(anim->isPlayCoroutine);
    EXPECT_TRUE(anim->HasRoutine());
    EXPECT_FALSE(anim->IsUpdating());
    anim->PlayGUIAnimation(GUIParameter{true, false, false, 7});
    EXPECT_TRUE(anim->isReverseAnim);
    EXPECT_FALSE(anim->isResetPos);
    EXPECT_FALSE(anim->HasRoutine());
    EXPECT_TRUE(anim->IsUpdating());
}

// The typed form sets the effect's target when dest matches it; otherwise nothing plays.
TEST_F(GUIAnimationFixture, TypedPlayNeedsATargetOfTheEffectsType) {
    anim->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    struct Case {
        GUIAnimType type;
        std::any dest;
        bool plays;
    };
    const Case cases[] = {
        {GUIAnimType::MoveHorizontal, 12.0f, true},
        {GUIAnimType::MoveHorizontal, 12.0, false}, // a double is not a float
        {GUIAnimType::MoveToWorldPos, Vector3{1, 2, 3}, true},
        {GUIAnimType::MoveToLocalPos, 3.0f, false},
        {GUIAnimType::RotateY, 45.0f, true},
        {GUIAnimType::Zoom, 0.5f, true},
        {GUIAnimType::Blink, 0.25f, true},
        {GUIAnimType::ScrollInt, text, true},
        {GUIAnimType::ScrollFloat, Ref<Text>(text), true},
        {GUIAnimType::ScrollInt, static_cast<Text*>(nullptr), false},
        {GUIAnimType::Gradient, 1.0f, false},
        {GUIAnimType::None, 1.0f, false},
        {static_cast<GUIAnimType>(42), 1.0f, false},
        {GUIAnimType::Zoom, std::any(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        anim->ForceEndAnim();
        anim->PlayGUIAnimation(c.type, c.dest, GUIParameter{});
        EXPECT_EQ(anim->animType, c.type);
        EXPECT_EQ(anim->IsPlaying(), c.plays);
    }
    EXPECT_EQ(anim->moveDistance, 12.0f);
    EXPECT_EQ(anim->moveTo, (Vector3{1, 2, 3}));
    EXPECT_EQ(anim->rotAngle, 45.0f);
    EXPECT_EQ(anim->zoomScale, 0.5f);
    EXPECT_EQ(anim->showingPercent, 0.25f);
    EXPECT_EQ(anim->textBox.Get(), text);
}

// from + (to - from) * v in 32-bit floats, halves to the even neighbour. 5 * 0.7f is exactly 3.5
// in floats (3.4999999 in doubles), so it rounds to 4.
TEST(GUIAnimationScrollInt, RoundsHalvesToEvenInFloats) {
    struct Case {
        std::int32_t from;
        std::int32_t to;
        float v;
        std::int32_t expected;
    };
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {0, 5, 0.5f, 2},   {0, 5, 0.7f, 4},   {0, 5, 0.3f, 2},    {0, 5, 0.1f, 0},     {0, 5, 0.9f, 4},
        {0, 5, 1.0f, 5},   {-5, 5, 0.25f, -2}, {-5, 5, 0.35f, -2}, {10, 0, 0.25f, 8},   {0, 10, 0.35f, 4},
        {0, 100, 0.0f, 0}, {Min, Max, 1.0f, Max}, {Max, Min, 1.0f, Min}, {0, 5, -1.5f, -8}, {0, 3, 1.5f, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GUIAnimation::ScrollIntValue(c.from, c.to, c.v), c.expected)
            << c.from << " to " << c.to << " at " << c.v;
    }
}

// The animation on a screen's element, driven end to end: the text reads the rounded value.
TEST_F(GUIAnimationFixture, ScrollIntTextFollowsTheCurve) {
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    anim->textBox = text;
    anim->animType = GUIAnimType::ScrollInt;
    anim->fromInt = 0;
    anim->toInt = 5;
    anim->animCurve = AnimationCurve::Constant(0, 1, 0.7f);
    anim->PlayGUIAnimation(GUIParameter{});
    EXPECT_EQ(text->GetText(), "4");
    anim->animCurve = AnimationCurve::Constant(0, 1, 0.5f);
    anim->PlayGUIAnimation(GUIParameter{});
    EXPECT_EQ(text->GetText(), "2");
}

// The timed routine belongs to the element: deactivating it ends the routine.
TEST_F(GUIAnimationFixture, RoutineEndsWhenTheElementIsDeactivated) {
    anim->animType = GUIAnimType::MoveHorizontal;
    anim->moveDistance = 10;
    anim->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
    anim->PlayGUIAnimation(GUIParameter{false, true, true});
    FrameLoop::Step(Step);
    element->SetActive(false);
    FrameLoop::Step(Step);
    EXPECT_FALSE(anim->IsPlaying());
}

// A copy of an element takes the effect's settings but not the original's run or handlers.
TEST_F(GUIAnimationFixture, CloneCopiesSettingsOnly) {
    auto* label = GameObject::Create("Label", element)->AddComponent<Text>();
    anim->animType = GUIAnimType::ScrollInt;
    anim->toInt = 9;
    anim->textBox = label;
    anim->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
    anim->PlayGUIAnimation(GUIParameter{});
    GameObject* copy = Clone(*element);
    auto* copied = copy->GetComponent<GUIAnimation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->toInt, 9);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_EQ(copied->AnimationEndEvent.Count(), 0);
    EXPECT_EQ(copied->textBox.Get(), copy->Find("Label")->GetComponent<Text>());
}

} // namespace
