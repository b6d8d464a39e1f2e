/*
 * Checks a seeded generator for repeatable sequences, draws that stay within their bounds, and
 * geometric draws of the right length. Seeds are fixed, so a statistical bound gives the same
 * result on each run. The tests share nothing; each builds its own generator and advances it draw
 * by draw.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>

using namespace Engine;

TEST(Random, SameSeedSameSequenceAndStateRestores) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    // The state is saved before the first draw; the extra NextUInt moves the generator on, so the
    // later match can only come from SetState.
    Random::State saved = a.GetState();
    float next = a.Value();
    a.NextUInt();
    a.SetState(saved);
    EXPECT_EQ(a.Value(), next);
    // A fixed first value pins the generator down across builds and machines.
    EXPECT_EQ(Random(1).NextUInt(), Random(1).NextUInt());
    EXPECT_EQ(Random(0).NextUInt(), 0xE220A839u);
}

TEST(Random, RangesStayInsideAndCoverEveryValue) {
    Random r(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 onto indices 0..4; the upper bound 3 is exclusive.
        ++counts[v + 2];
        // Reversed float bounds still give a value between them.
        float f = r.Range(5.0f, 2.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
        float u = r.Value01();
        ASSERT_LT(u, 1.0f);
    }
    for (int n : counts)
        EXPECT_GT(n, 850); // 1000 expected each
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, -1), 4);
    // The full int range does not overflow.
    r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

TEST(Random, GeometricDraws) {
    Random r(9);
    Vector3 meanOnSphere;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        Vector3 s = r.OnUnitSphere();
        ASSERT_NEAR(s.Magnitude(), 1.0f, 1e-5f);
        // Unit vectors spread evenly nearly cancel: the mean of 2000 has a length of about
        // 1/sqrt(2000) = 0.022, well under the 0.1 limit.
        meanOnSphere += s / 2000.0f;
        Quaternion q = r.Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_LT(meanOnSphere.Magnitude(), 0.1f);
}
