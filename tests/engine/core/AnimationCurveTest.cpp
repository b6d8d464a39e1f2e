#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;
using Modes = Keyframe::WeightedModes;

TEST(AnimationCurve, SegmentsMatchHandComputedValues) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"linear", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"flat tangents are a smoothstep", AnimationCurve{{0, 0}, {1, 1}}, 0.25f, 0.15625f},
        // Hermite, tangents 1 and -1 over 2 s: h10 * 2 + h01 * 10 + h11 * -2 at u = 0.5.
        {"hermite", AnimationCurve{{0, 0, 0, 1}, {2, 10, -1, 0}}, 1.0f, 0.25f + 5.0f + 0.25f},
        {"step", AnimationCurve{{0, 3, 0, inf}, {1, 7}}, 0.99f, 3.0f},
        {"step reaches its key", AnimationCurve{{0, 3, 0, inf}, {1, 7}}, 1.0f, 7.0f},
        // Weights of 1/3 on both sides are exactly the Hermite segment.
        {"third weights", AnimationCurve{{0, 0, 0, 0, 0, 1.0f / 3}, {1, 1, 0, 0, 1.0f / 3, 0}}, 0.25f,
         0.15625f},
        // Zero weights put the handles on the keys: the segment is a straight line.
        {"zero weights", AnimationCurve{{0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}}, 0.3f, 0.3f},
        // Full weights: at Bézier parameter 1/4 the time is 0.4375 and the value 0.15625.
        {"full weights", AnimationCurve{{0, 0, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 0}}, 0.4375f, 0.15625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;

    // Only the earlier key's out side weighted, at 0; the later key's in side acts as 1/3, so
    // x = 2(1-s)s^2 + s^3 and y = 3(1-s)s^2 + s^3.
    AnimationCurve half{{0, 0, 0, 0, 0, 0, Modes::Out}, {1, 1, 0, 0}};
    // x(0.5) = 3*0.25*0.5*(2/3) + 0.125 = 0.375; y(0.5) = 3*0.5*0.25*1 + 0.125 = 0.5.
    EXPECT_NEAR(half.Evaluate(0.375f), 0.5f, 1e-5f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 2);
    EXPECT_EQ(c.Evaluate(-5), 0.0f);
    EXPECT_EQ(c.Evaluate(10), 2.0f);
    c.PostWrapMode = AnimationCurve::WrapModes::Loop;
    c.PreWrapMode = AnimationCurve::WrapModes::PingPong;
    EXPECT_NEAR(c.Evaluate(3.5f), 0.5f, 1e-6f);                          // loops to 1.5
    EXPECT_NEAR(c.Evaluate(7.25f), 0.25f, 1e-6f);                        // two loops on
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);                          // mirrored back to 1.5
    EXPECT_NEAR(c.Evaluate(-1.5f), 1.5f, 1e-6f);                         // mirrored twice to 2.5
    EXPECT_NEAR(c.Evaluate(-3.0f), 0.0f, 1e-6f);                         // a whole round trip
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::infinity()), 2.0f); // no phase: the end it ran past
    EXPECT_EQ(c.Evaluate(-std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(AnimationCurve, DegenerateCurvesAndKeyEditing) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0.0f);
    EXPECT_EQ((AnimationCurve{{2, 5}}).Evaluate(-100), 5.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).Evaluate(1), 4.0f);
    // Keys given out of order are sorted; two keys at one time make a jump, not a division by 0.
    AnimationCurve jump{{1, 10}, {0, 0}, {1, 20}, {2, 20}};
    EXPECT_EQ(jump.Keys[0].Time, 0.0f);
    EXPECT_EQ(jump.Evaluate(1.0f), 20.0f);
    EXPECT_FALSE(std::isnan(jump.Evaluate(std::nanf(""))));

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 1), 0);
    EXPECT_EQ(c.AddKey(0, 1), 0);
    EXPECT_EQ(c.AddKey(1, 5), 1);
    EXPECT_EQ(c.AddKey(1, 6), -1);
    EXPECT_EQ(c.Keys[1].Value, 5.0f);
    EXPECT_EQ(c.EndTime(), 2.0f);
    c.RemoveKey(1);
    EXPECT_EQ(c.Length(), 2);
    EXPECT_THROW(c.RemoveKey(2), std::out_of_range);
}
