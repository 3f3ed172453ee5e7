/*
 * Runs tweens and tween sequences frame by frame and compares the values they write with ones
 * worked out by hand. A tween is made by a Tweens call, set up through chained setters and then
 * advanced by the frame loop, either alone or in a slot of a sequence. Most tests use linear
 * easing, so the expected value is simply elapsed time over duration. The tests also pin what ends
 * a tween: its end, a Kill, the destruction of its target or a KillAllOf on its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Tweens.h"
#include "tests/platform/motion/MotionTestFixture.h"

using namespace Platform;
using MotionTests::MotionTest;

namespace {

class TweenFixture : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        object = GameObject::Create("Mover");
        other = GameObject::Create("Other");
    }
    Transform& T() { return object->GetTransform(); }

    GameObject* object = nullptr;
    GameObject* other = nullptr;
};

// Compares within a tolerance, for values read in the middle of a tween. End values are mostly
// compared with EXPECT_EQ instead, since a finished tween writes its exact target.
void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(TweenFixture, SequenceOfThenAndWithHitsItsValuesFrameByFrame) {
    std::vector<std::string> calls;
    TweenSequence sequence = Tweens::Sequence();
    // Then appends at the end of the timeline, and With starts together with the step before it.
    // The move and the scale therefore share the first 0.05 s and the second move takes the next
    // 0.06 s, 0.11 in all; the call adds no length.
    sequence.Then(Tweens::LocalMoveTo(T(), {1, 0, 0}, 0.05).SetEase(Ease::Linear))
        .With(Tweens::ScaleTo(T(), 3.0f, 0.05).SetEase(Ease::Linear))
        .Then(Tweens::LocalMoveTo(T(), {1, 2, 0}, 0.06).SetEase(Ease::Linear))
        .ThenCall([&] { calls.push_back("done@" + std::to_string(Time::FrameCount())); });
    sequence.OnComplete([&] { calls.push_back("complete"); });
    EXPECT_NEAR(sequence.Duration(), 0.11, 1e-9);

    Steps(2); // 0.04
    // 0.04 of 0.05 s is 0.8 of the way: x goes from 0 to 0.8 and the scale from 1 to 1 + 2 * 0.8 =
    // 2.6.
    ExpectVector(T().LocalPosition(), {0.8f, 0, 0});
    ExpectVector(T().LocalScale(), {2.6f, 2.6f, 2.6f});
    Steps(1); // 0.06: the first pair is done, the second move is 0.01 in
    // One frame crosses from the first step into the second: the first lands on its end values and
    // the remaining 0.01 of 0.06 s moves y by a sixth of 2.
    ExpectVector(T().LocalPosition(), {1, 2.0f / 6, 0});
    ExpectVector(T().LocalScale(), {3, 3, 3});
    Steps(1); // 0.08
    ExpectVector(T().LocalPosition(), {1, 1, 0});
    EXPECT_TRUE(calls.empty());
    Steps(2); // 0.12: past the end
    EXPECT_EQ(T().LocalPosition(), (Vector3{1, 2, 0}));
    // Calls on the timeline run before the sequence's own completion callback, here both in frame
    // 6.
    EXPECT_EQ(calls, (std::vector<std::string>{"done@6", "complete"}));
    EXPECT_FALSE(sequence.IsActive());
    Steps(3);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, SequenceWaitsInsertsAndCallsAtTheirTimes) {
    std::vector<std::string> calls;
    // The name is captured by value because the returned callback runs long after this call has
    // ended.
    auto at = [&](std::string name) { return [&calls, name] { calls.push_back(name + "@" + std::to_string(Time::FrameCount())); }; };
    TweenSequence sequence = Tweens::Sequence();
    sequence.Then(Tweens::LocalMoveTo(T(), {2, 0, 0}, 0.03).SetEase(Ease::Linear))
        .ThenWait(0.045)                                                   // to 0.075
        .ThenCall(at("afterWait"))                                         // 0.075
        .At(0.01, Tweens::ScaleTo(T(), 0.0f, 0.02).SetEase(Ease::Linear)) // 0.01..0.03
        .CallAt(0.035, at("callAt"));
    // Only the move and the wait add up, 0.03 + 0.045. The scale and the call placed at fixed
    // times end inside that span and do not lengthen it.
    EXPECT_NEAR(sequence.Duration(), 0.075, 1e-9);
    Steps(1); // 0.02: the scale began at 0.01
    ExpectVector(T().LocalScale(), {0.5f, 0.5f, 0.5f});
    // The move is 0.02 into its 0.03 s, two thirds of the way to 2, while the scale is halfway
    // through its own 0.02 s.
    ExpectVector(T().LocalPosition(), {2.0f * 2 / 3, 0, 0});
    EXPECT_TRUE(calls.empty());
    Steps(1); // 0.04
    EXPECT_EQ(T().LocalPosition(), (Vector3{2, 0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"callAt@2"}));
    Steps(1); // 0.06
    EXPECT_EQ(calls.size(), 1u);
    Steps(1); // 0.08
    EXPECT_EQ(calls, (std::vector<std::string>{"callAt@2", "afterWait@4"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenFixture, StartValuesAreReadWhenTheTweenStarts) {
    Tween move = Tweens::LocalMoveTo(T(), {10, 0, 0}, 0.04).SetDelay(0.03).SetEase(Ease::Linear);
    Steps(1);
    EXPECT_EQ(T().LocalPosition(), Vector3{}); // still waiting
    T().SetLocalPosition({6, 0, 0});            // moved by something else meanwhile
    // The start value is read only now, after the delay of 0.03: a quarter of the way from 6 to 10
    // is 7. Had it been read at creation, x would be 2.5.
    Steps(1);                                   // 0.04: 0.01 into the tween, from 6
    ExpectVector(T().LocalPosition(), {7, 0, 0});
    Steps(2); // 0.08: 0.05 in, past its 0.04
    EXPECT_EQ(T().LocalPosition(), (Vector3{10, 0, 0}));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenFixture, KillStopsWhereItStandsOrCompletes) {
    int completions = 0;
    Tween stopped = Tweens::LocalMoveTo(T(), {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween completed = Tweens::ScaleTo(T(), 4.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Steps(10); // 0.2
    // A plain Kill leaves the value where it is, 0.2 of the way to 10, and does not call
    // OnComplete. Kill(true) writes the end value and calls it, so just one completion is counted.
    stopped.Kill();
    completed.Kill(true);
    EXPECT_EQ(completions, 1);
    ExpectVector(T().LocalPosition(), {2, 0, 0});
    EXPECT_EQ(T().LocalScale(), (Vector3{4, 4, 4}));
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(completed.IsActive());

    Steps(10);
    ExpectVector(T().LocalPosition(), {2, 0, 0});
    completed.Kill(true); // a dead handle ignores calls
    stopped.SetDelay(1).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenFixture, KillingACompletingSequenceRunsItsRemainingCalls) {
    std::vector<std::string> calls;
    TweenSequence sequence = Tweens::Sequence();
    sequence.Then(Tweens::LocalMoveTo(T(), {5, 0, 0}, 1.0))
        .ThenCall([&] { calls.push_back("a"); })
        .Then(Tweens::ScaleTo(T(), 2.0f, 1.0))
        .ThenCall([&] { calls.push_back("b"); });
    Steps(3);
    // Only 0.06 s have passed, so the scale has not begun. Completing still carries out each
    // remaining step in order, including that tween and both calls.
    sequence.Kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(T().LocalPosition(), (Vector3{5, 0, 0}));
    EXPECT_EQ(T().LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenFixture, KillAllOfStopsEveryTweenOfOneObjectOnly) {
    Tweens::LocalMoveTo(T(), {10, 0, 0}, 1.0).SetEase(Ease::Linear);
    Tweens::ScaleTo(T(), 2.0f, 1.0).SetEase(Ease::Linear);
    float alpha = 0;
    // The last argument ties the value tween to the object; without it KillAllOf would have no way
    // to connect the two.
    Tweens::Value([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0, object).SetEase(Ease::Linear);
    Tween elsewhere = Tweens::LocalMoveTo(other->GetTransform(), {0, 10, 0}, 1.0).SetEase(Ease::Linear);
    bool sequenceCalled = false;
    TweenSequence sequence = Tweens::Sequence();
    sequence.Then(Tweens::LocalRotateTo(T(), {0, 0, 90}, 0.1)).ThenCall([&] { sequenceCalled = true; });

    Steps(5);
    EXPECT_TRUE(Tweens::IsTweening(object));
    // The three are the move, the scale and the value tween. The rotation belongs to the sequence
    // and is not in the count.
    EXPECT_EQ(Tweens::KillAllOf(T()), 3);
    EXPECT_FALSE(Tweens::IsTweening(object));
    Vector3 position = T().LocalPosition();
    Vector3 euler = T().LocalEulerAngles();
    float alphaAtKill = alpha;
    Steps(10);
    EXPECT_EQ(T().LocalPosition(), position);
    EXPECT_EQ(T().LocalEulerAngles(), euler); // the sequence's own tween of the object stopped too
    EXPECT_EQ(alpha, alphaAtKill);
    EXPECT_TRUE(sequenceCalled); // the sequence itself ran on
    // The other object's tween has run for all 15 frames: 0.3 of the way to 10.
    ExpectVector(other->GetTransform().LocalPosition(), {0, 3, 0});
    EXPECT_TRUE(elsewhere.IsActive());
}

TEST_F(TweenFixture, DestroyedTargetEndsItsTweensQuietly) {
    int completions = 0;
    Tween tween = Tweens::LocalMoveTo(T(), {10, 0, 0}, 1.0).OnComplete([&] { ++completions; });
    bool later = false;
    TweenSequence sequence = Tweens::Sequence();
    sequence.Then(Tweens::ScaleTo(T(), 0.0f, 0.1)).ThenCall([&] { later = true; });
    Steps(2);
    // Destroy takes effect at the end of a frame, so the pointer is cleared here and the tweens
    // lose their target one step later.
    Object::Destroy(object);
    object = nullptr;
    Steps(1); // destroyed at the end of this frame
    Steps(10);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    // The sequence's clock goes on without its target: 13 frames are 0.26 s, well past the call at
    // 0.1.
    EXPECT_TRUE(later); // the sequence is not the object's; its call still comes
    tween.Kill(true);   // nothing left to complete
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0;
    float unscaled = 0;
    Tweens::Value([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0).SetEase(Ease::Linear);
    Tweens::Value([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0)
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
    Time::SetTimeScale(0.5);
    Steps(10);
    // Ten frames are 0.2 s of real time but 0.1 s at half scale. At scale 0 below, only the
    // unscaled tween moves on.
    EXPECT_NEAR(scaled, 0.1f, 1e-5);
    EXPECT_NEAR(unscaled, 0.2f, 1e-5);
    Time::SetTimeScale(0);
    Steps(10);
    EXPECT_NEAR(scaled, 0.1f, 1e-5);
    EXPECT_NEAR(unscaled, 0.4f, 1e-5);
}

TEST_F(TweenFixture, LoopsRestartOrGoBackAndForth) {
    float restart = 0;
    float yoyo = 0;
    int restartDone = 0;
    int yoyoDone = 0;
    Tweens::Value([&] { return restart; }, [&](float v) { restart = v; }, 1.0f, 0.09)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnComplete([&] { ++restartDone; });
    Tween back = Tweens::Value([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.09)
                     .SetEase(Ease::Linear)
                     .SetLoops(2, LoopMode::Yoyo)
                     .OnComplete([&] { ++yoyoDone; });
    Steps(7); // 0.14: 0.05 into the second loop
    // 0.14 is one pass of 0.09 and 0.05 of the next. A restarted tween is at 5/9, and one on its
    // way back is at 1 - 5/9 = 4/9.
    EXPECT_NEAR(restart, 5.0f / 9, 1e-4);
    EXPECT_NEAR(yoyo, 4.0f / 9, 1e-4);
    Steps(3); // 0.20: both ended
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(yoyo, 0.0f); // an even count of yoyo loops ends where it began
    // OnComplete runs once after the last loop, not once per loop.
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_FALSE(back.IsActive());

    float forever = 0;
    Tween endless = Tweens::Value([&] { return forever; }, [&](float v) { forever = v; }, 1.0f, 0.05)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1);
    Steps(51);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_NEAR(forever, 0.4f, 1e-3); // 1.02 s: 0.02 into a loop
}

TEST_F(TweenFixture, SequenceLoopsRunTheirCallsOncePerPass) {
    int calls = 0;
    TweenSequence sequence = Tweens::Sequence();
    sequence.Then(Tweens::LocalMoveTo(T(), {1, 0, 0}, 0.05).SetEase(Ease::Linear)).ThenCall([&] { ++calls; });
    sequence.SetLoops(3);
    Steps(4); // 0.08: second pass, 0.03 in, restarted from the start value
    EXPECT_EQ(calls, 1);
    // The second pass starts from the value first read, 0, and not from the 1 where the first pass
    // ended: 0.03 of 0.05 s gives 0.6.
    ExpectVector(T().LocalPosition(), {0.6f, 0, 0});
    Steps(10);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(T().LocalPosition(), (Vector3{1, 0, 0}));
}

TEST_F(TweenFixture, RotationTakesTheShortWayRound) {
    T().SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotateTo(T(), {0, 10, 0}, 0.08).SetEase(Ease::Linear);
    Steps(2);
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. The angle is read
    // back as written and is not wrapped to 0.
    EXPECT_NEAR(T().LocalEulerAngles().y, 360, 1e-3);
    Steps(3);
    EXPECT_EQ(T().LocalEulerAngles().y, 10); // reached going forward, ending on the angle given

    T().SetLocalEulerAngles({0, 0, 30});
    Tweens::LocalRotateTo(T(), {0, 0, 300}, 0.08).SetEase(Ease::Linear);
    Steps(2);
    // Going from 30 to 300 forwards would be 270 degrees, so it turns back by 90; half of that is
    // 30 - 45 = -15.
    EXPECT_NEAR(T().LocalEulerAngles().z, -15, 1e-3); // backwards through 0: 90 degrees, not 270
}

TEST_F(TweenFixture, ValueTweensOfEachKindAndCurveEases) {
    int count = 0;
    Color color = Color::Clear();
    Vector2 pivot{0, 0.5f};
    float curved = 0;
    Tweens::Value([&] { return count; }, [&](int v) { count = v; }, 5, 0.08).SetEase(Ease::Linear);
    Tweens::Value([&] { return color; }, [&](Color v) { color = v; }, Color::White(), 0.08).SetEase(Ease::Linear);
    Tweens::Value([&] { return pivot; }, [&](Vector2 v) { pivot = v; }, Vector2{1, 0.5f}, 0.08).SetEase(Ease::Linear);
    Tweens::Value([&] { return curved; }, [&](float v) { curved = v; }, 10.0f, 0.08)
        .SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.5f, 0, 0}}));
    Steps(1); // a quarter
    EXPECT_EQ(count, 1); // 1.25 rounds to 1
    EXPECT_NEAR(color.a, 0.25f, 1e-5);
    EXPECT_NEAR(pivot.x, 0.25f, 1e-5);
    EXPECT_NEAR(curved, 5, 1e-3); // halfway up the curve's first rise
    Steps(1);
    EXPECT_EQ(count, 3); // 2.5 rounds away from zero
    EXPECT_NEAR(curved, 10, 1e-3);
    Steps(3);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(color, Color::White());
    EXPECT_NEAR(curved, 5, 1e-3); // the curve ends at half
}

TEST_F(TweenFixture, SequenceRefusesTweensThatAlreadyRun) {
    LogCapture log;
    Tween running = Tweens::LocalMoveTo(T(), {1, 0, 0}, 1.0);
    Steps(1);
    TweenSequence sequence = Tweens::Sequence();
    // A tween that has advanced on its own cannot be given a slot. The refusal is logged, and the
    // sequence gets no length from it.
    sequence.Then(running);
    EXPECT_TRUE(log.Contains("[TweenSequence]"));
    EXPECT_NEAR(sequence.Duration(), 0, 1e-12);
    EXPECT_TRUE(running.IsActive()); // still running on its own

    TweenSequence first = Tweens::Sequence();
    Tween shared = Tweens::ScaleTo(T(), 2.0f, 0.1);
    first.Then(shared);
    // Each tween has one owner at most; the second sequence is refused and this is the second line
    // logged.
    sequence.Then(shared); // already on another timeline
    EXPECT_EQ(log.Count("[TweenSequence]"), 2);

    TweenSequence outer = Tweens::Sequence();
    TweenSequence inner = Tweens::Sequence();
    outer.Then(inner);
    // The inner sequence already sits in the outer one, so accepting this would make a cycle. It
    // is refused, and the outer duration stays 0.
    inner.Then(outer); // would hold itself
    EXPECT_TRUE(log.Contains("cannot be added inside itself"));
    EXPECT_NEAR(outer.Duration(), 0, 1e-12);
}

TEST_F(TweenFixture, NestedSequencesPlayInTheirSlot) {
    std::vector<std::string> calls;
    TweenSequence inner = Tweens::Sequence();
    inner.Then(Tweens::LocalMoveTo(T(), {0, 1, 0}, 0.03).SetEase(Ease::Linear)).ThenCall([&] { calls.push_back("inner"); });
    TweenSequence outer = Tweens::Sequence();
    outer.ThenWait(0.03).Then(inner).ThenCall([&] { calls.push_back("outer"); });
    // The inner sequence takes up its own length, 0.03, after the wait of 0.03.
    EXPECT_NEAR(outer.Duration(), 0.06, 1e-9);
    Steps(2); // 0.04: 0.01 into the inner one
    // 0.01 into its slot of 0.03 s, the inner move is a third of the way.
    ExpectVector(T().LocalPosition(), {0, 1.0f / 3, 0});
    Steps(2); // 0.08
    // Both calls fall at 0.06, and the inner sequence finishes its own before the outer timeline
    // goes on.
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenFixture, CallbacksMayStartAndKillTweensWhileTheyRun) {
    Tween second;
    Tween first = Tweens::LocalMoveTo(T(), {1, 0, 0}, 0.03).SetEase(Ease::Linear);
    first.OnComplete([&] {
        first.Kill(true); // killing itself from its own completion is harmless
        // The assignment is made from inside the first tween's completion, so starting a tween
        // must not disturb the list being advanced.
        second = Tweens::LocalMoveTo(T(), {1, 1, 0}, 0.04).SetEase(Ease::Linear);
    });
    Steps(2); // first ends; second is made during the Motion phase and waits a frame
    EXPECT_EQ(T().LocalPosition(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(second.IsActive());
    Steps(1);
    // Its first advance is in frame 3: 0.02 of 0.04 s is half of the way. Had it also run in frame
    // 2, y would already be 1.
    ExpectVector(T().LocalPosition(), {1, 0.5f, 0});
}
