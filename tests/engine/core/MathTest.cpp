#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Engine;

TEST(Math, EulerAnglesFollowTheEngineAxes) {
    // +y turns right, +x looks down, +z leans the right side up.
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

// Euler angles are turns about the frame's axes, y then x then z, exactly as AngleAxis builds each.
TEST(Math, EulerIsTheProductOfAxisTurnsBitForBit) {
    const float angles[] = {0.0f, -0.0f, 1e-30f, 17.5f, -90, 180, 359.99f, -721.3f, 1e7f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                const Quaternion got = Quaternion::Euler(x, y, z);
                const Quaternion want = Quaternion::AngleAxis(y, Vector3::Up()) *
                                        Quaternion::AngleAxis(x, Vector3::Right()) *
                                        Quaternion::AngleAxis(z, Vector3::Forward());
                EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << x << " " << y << " " << z;
            }
}

TEST(Math, EulerAnglesReadBackInRange) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{-10, -20, -30}, {350, 340, 330}},
        {{90, 30, 0}, {90, 30, 0}},    // at the pole the turn goes into y
        {{90, 30, 20}, {90, 10, 0}},   // x = +90: y - z
        {{-90, 30, 20}, {270, 50, 0}}, // x = -90: y + z
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 0.05f) << c.in.x << " " << c.in.y << " " << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 0.05f) << c.in.x << " " << c.in.y << " " << c.in.z;
        EXPECT_NEAR(e.z, c.out.z, 0.05f) << c.in.x << " " << c.in.y << " " << c.in.z;
    }
}

// A turn about x alone (a body's pitch) leaves the other two angles at exactly zero, or at a half
// turn each once the pitch passes the vertical; signed zeros in the turn change nothing.
TEST(Math, PitchAloneReadsBackWithNoOtherTurn) {
    struct Case {
        float pitch;
        Vector3 out;
    };
    const Case cases[] = {{0, {0, 0, 0}},          {-0.0f, {0, 0, 0}}, {1.3f, {1.3f, 0, 0}},
                          {-1.4f, {358.6f, 0, 0}}, {60, {60, 0, 0}},   {120, {60, 180, 180}},
                          {-150, {330, 180, 180}}};
    for (const Case& c : cases) {
        for (const Quaternion& q :
             {Quaternion::Euler(c.pitch, 0, 0), Quaternion::AngleAxis(c.pitch, Vector3::Right())}) {
            const Vector3 e = q.EulerAngles();
            EXPECT_NEAR(e.x, c.out.x, 1e-3f) << c.pitch;
            if (c.out.y == 0) {
                EXPECT_EQ(e.y, 0.0f) << c.pitch;
                EXPECT_EQ(e.z, 0.0f) << c.pitch;
            } else {
                EXPECT_NEAR(e.y, 180.0f, 1e-3f) << c.pitch;
                EXPECT_NEAR(e.z, 180.0f, 1e-3f) << c.pitch;
            }
        }
    }
}

TEST(Math, NumericRules) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::ToInt(std::nan("")), 0);
    EXPECT_EQ(Mathf::ToInt(1e30), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Vector3(0, 0, 9e-6f).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1, 0, 9e-6f));
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1, 0, 2e-5f));
}

TEST(Math, BoxesThatTouchOverlap) {
    Bounds a = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    Bounds b = Bounds::FromMinMax({1, 0, 0}, {2, 1, 1});
    Bounds c = Bounds::FromMinMax({1.001f, 0, 0}, {2, 1, 1});
    EXPECT_TRUE(a.Intersects(b));
    EXPECT_FALSE(a.Intersects(c));
}

TEST(Math, MatricesInvertAndTransform) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    Vector3 p{0.5f, -1, 4};
    EXPECT_EQ(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    EXPECT_EQ(m.MultiplyVector(Vector3::Forward()), q * Vector3::Forward() * 2.0f);
    EXPECT_EQ(Quaternion::LookRotation(q * Vector3::Forward(), q * Vector3::Up()) * Vector3::Right(),
              q * Vector3::Right());
}
