/*
 * Compares curve and easing results with values that can be worked out by hand. The curve tests
 * build keys, through the ready-made shapes or one at a time, and evaluate at, between and beyond
 * them. The easing tests check the end points of the shapes in a loop, then known values inside
 * some of them.
 */
#include <gtest/gtest.h>

#include "platform/motion/AnimationCurve.h"
#include "platform/motion/Ease.h"

using namespace Platform;

TEST(AnimationCurve, LinearEaseInOutAndConstantShapes) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.5f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f); // 3s^2 - 2s^3
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);

    AnimationCurve flat = AnimationCurve::Constant(0, 3, 7);
    EXPECT_FLOAT_EQ(flat.Evaluate(1.7f), 7);
}

// Each key is time, value, arriving slope and leaving slope. A segment uses the leaving slope of
// its left key and the arriving slope of its right key, both multiplied by the segment's length.
TEST(AnimationCurve, HermiteSegmentsUseTheirTangentsAndHitTheKeys) {
    // Leaves 0 rising with slope 2, arrives at 1 flat, then climbs to 3 at time 3.
    AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 0, 0}, {3, 3, 1, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 3);
    // s = 0.5: h10 * span * 2 + h01 * 1 = 0.125 * 2 + 0.5
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);
    // Second segment, span 2, s = 0.5: 0.5 * 1 + 0.5 * 3 + (-0.125) * 2 * 1 = 1.75
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1.75f);
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndReportsThem) {
    AnimationCurve curve;
    EXPECT_EQ(curve.KeyCount(), 0);
    // A curve without keys evaluates to 0, and one with a single key, as below, has that key's
    // value everywhere.
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 0);

    curve.AddKey(1.2f, 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3), 4);
    curve.AddKey(0.2f, 1); // added out of order, kept sorted
    curve.AddKey(1.2f, 5); // same time replaces
    EXPECT_EQ(curve.KeyCount(), 2);
    EXPECT_FLOAT_EQ(curve.FirstKeyTime(), 0.2f);
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 1.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.7f), 3); // flat tangents: the middle of a smooth step
}

TEST(Ease, EveryShapeStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which needs its values to run without gaps from 0 to InOutElastic.
    // A shape placed after that one would not be reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(ApplyEase(ease, 0), 0) << i;
        EXPECT_FLOAT_EQ(ApplyEase(ease, 1), 1) << i;
        // Just before the end the value must already be near 1, which catches a shape that only
        // jumps there at t = 1.
        EXPECT_NEAR(ApplyEase(ease, 0.999f), 1, 0.02) << i;
    }
}

TEST(Ease, ShapesAtTheirMiddle) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    // For example, InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InOutCubic is 4 * 0.25^3 = 0.0625, and
    // OutSine at a third is the sine of 30 degrees, 0.5.
    for (const Case& c : cases) {
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
    }
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0);   // pulls back first
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1);  // overshoots
    EXPECT_GT(ApplyEase(Ease::OutElastic, 0.1f), 1); // springs past the end
}
