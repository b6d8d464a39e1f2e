#include "framework/FloatSmoothDampFilter.h"
#include "framework/Vector3SmoothDampFilter.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Tandor;

namespace {
// One step from 0 towards 1 with smoothing time 1 and dt 0.1, worked by hand: ω = 2, x = 0.2,
// k = 1 / (1 + 0.2 + 0.0192 + 0.00188), temp = -0.2, velocity = 0.4 k, value = 1 - 1.2 k.
constexpr double kK = 1.0 / 1.22108;
} // namespace

TEST(FloatSmoothDampFilter, StepsMatchTheSpringWithoutOvershoot) {
    FloatSmoothDampFilter f(0);
    f.SetTargetWithDesiredTime(1, 1);
    f.Step(0.1f);
    EXPECT_NEAR(f.Value(), 1 - 1.2 * kK, 1e-6);
    EXPECT_NEAR(f.Velocity(), 0.4 * kK, 1e-6);

    FloatSmoothDampFilter g(0);
    g.SetTargetWithDesiredVelocity(10, 5);
    EXPECT_EQ(g.SmoothTime(), 2.0f);
    float last = 0;
    for (int i = 0; i < 600; ++i) {
        g.Step(1 / 60.0f);
        ASSERT_GE(g.Value(), last);
        ASSERT_LE(g.Value(), 10.0f);
        last = g.Value();
    }
    EXPECT_NEAR(g.Value(), 10.0f, 0.01f);

    // A strong push towards the target would cross it: it stops on the target instead.
    FloatSmoothDampFilter h(0);
    h.SetTargetWithDesiredTime(1, 0.5f, 100.0f);
    h.Step(0.1f);
    EXPECT_EQ(h.Value(), 1.0f);
    EXPECT_EQ(h.Velocity(), 0.0f);
}

TEST(FloatSmoothDampFilter, StillWhenThereIsNothingToDo) {
    FloatSmoothDampFilter f(3);
    f.SetTargetWithDesiredVelocity(3, 5); // no gap: time 0
    EXPECT_EQ(f.SmoothTime(), 0.0f);
    f.Step(0.1f);
    EXPECT_EQ(f.Value(), 3.0f);

    f.SetTargetWithDesiredTime(8, 0); // a time of 0 never approaches
    f.Step(0.1f);
    EXPECT_EQ(f.Value(), 3.0f);
    f.SetTargetWithDesiredVelocity(8, 0); // nor does a speed of 0, and nothing turns NaN
    f.Step(0.1f);
    EXPECT_EQ(f.Value(), 3.0f);

    f.SetTargetWithDesiredTime(8, 1, 2.0f);
    f.SetTargetWithDesiredTime(9, 1); // the carried rate stays without a new one
    EXPECT_EQ(f.Velocity(), 2.0f);
    f.SetConstant(4);
    EXPECT_EQ(f.Value(), 4.0f);
    EXPECT_EQ(f.Target(), 4.0f);
    EXPECT_EQ(f.Velocity(), 0.0f);
}

TEST(Vector3SmoothDampFilter, FollowsLikeTheFloatFilter) {
    Vector3SmoothDampFilter v;
    v.SetTargetWithDesiredTime({0, 0, 1}, 1);
    v.Step(0.1f);
    EXPECT_NEAR(v.Value().z, 1 - 1.2 * kK, 1e-6);
    EXPECT_NEAR(v.Velocity().z, 0.4 * kK, 1e-6);

    v.SetConstantValue({1, 2, 3});
    v.SetTargetWithDesiredVelocity({1, 2, 13}, 5);
    EXPECT_EQ(v.SmoothTime(), 2.0f);
    v.SetTargetWithDesiredVelocity({1, 2, 3}, 0);
    EXPECT_EQ(v.SmoothTime(), 0.0f);

    // Within the engine's vector equality of the target it stays put.
    Vector3SmoothDampFilter near(Vector3(0, 0, 0));
    near.SetTargetWithDesiredTime({0, 0, 5e-6f}, 1);
    near.Step(0.1f);
    EXPECT_EQ(near.Value().z, 0.0f);

    Vector3SmoothDampFilter push;
    push.SetTargetWithDesiredTime({1, 0, 0}, 0.5f, Vector3(100, 0, 0));
    push.Step(0.1f);
    EXPECT_EQ(push.Value(), Vector3(1, 0, 0));
    EXPECT_EQ(push.Velocity(), Vector3::Zero());
}
