/*
 * Pins down the edge cases of the plane, box and collision helpers with small literal inputs:
 * points exactly on a boundary, shapes without area, parallel lines and full output buffers. The
 * tests share no state and can run in any order. Many results are compared exactly, so a change in
 * rounding or in how ties are decided shows up here.
 */
#include "physics/geometry/AABB.h"
#include "physics/geometry/Collisions.h"

#include <gtest/gtest.h>

using namespace Tandor;
using Engine::Vector3;

TEST(Plane, PointOnThePlaneIsBehindIt) {
    Plane p = Plane::FromNormal({0, 1, 0}, 2.0f);
    EXPECT_EQ(p.CalculatePointSide({5, 2, 5}), Plane::Side::Back);
    // Floats just above 2 are about 2.4e-7 apart, so the added 1e-6 survives rounding. Only a side
    // test without a tolerance band calls this Front.
    EXPECT_EQ(p.CalculatePointSide({0, 2 + 1e-6f, 0}), Plane::Side::Front);
    Plane z = Plane::FromNormal({0, 1, 0}, 0.0f);
    EXPECT_EQ(z.CalculatePointSide({0, 1e-30f, 0}), Plane::Side::Front);
}

TEST(AABB, FaceCornersWindOutward) {
    auto corners = AABB::CreateVertices({1, 2, 3});
    for (const AABB::Face& face : AABB::Faces()) {
        Vector3 c0 = corners[static_cast<size_t>(face.VertexIds[0])],
                c1 = corners[static_cast<size_t>(face.VertexIds[1])],
                c2 = corners[static_cast<size_t>(face.VertexIds[2])];
        EXPECT_EQ(Vector3::Cross(c1 - c0, c2 - c0).Normalized(), face.Normal);
        // The winding check alone would also accept a table whose windings and normals both point
        // inward; a corner on the positive side of its own normal rules that out.
        EXPECT_GT(Vector3::Dot(c0, face.Normal), 0.0f);
    }
}

TEST(Collisions, PointInTriangleIncludesEdgesAndRejectsDegenerate) {
    Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 0, 1};
    EXPECT_TRUE(Collisions::TestPointInTriangle(a, a, b, c));
    EXPECT_TRUE(Collisions::TestPointInTriangle({0.5f, 3, 0.5f}, a, b, c)); // projected
    EXPECT_FALSE(Collisions::TestPointInTriangle({0.6f, 0, 0.6f}, a, b, c));
    // The three corners lie on one line. The point is refused even though it coincides with one of
    // them.
    EXPECT_FALSE(Collisions::TestPointInTriangle({1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
}

TEST(Collisions, SegmentAgainstPlane) {
    Plane p = Plane::FromNormal({0, 1, 0}, 0.0f);
    Vector3 hit;
    EXPECT_TRUE(Collisions::TestLineAgainstPlane({0, 1, 0}, {0, 0, 0}, p, hit));
    EXPECT_EQ(hit, Vector3(0, 0, 0));
    // Both ends lie in the plane, yet that is no hit, while the segment above that only touches it
    // with its end is one.
    EXPECT_FALSE(Collisions::TestLineAgainstPlane({0, 0, 0}, {1, 0, 0}, p, hit));
    EXPECT_EQ(hit, Vector3::Zero());
    EXPECT_FALSE(Collisions::TestLineAgainstPlane({0, 2, 0}, {0, 1, 0}, p, hit));
}

TEST(Collisions, ClipKeepsTheFrontPartInOrder) {
    const Vector3 square[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    Vector3 out[8];
    int count = 0;
    // Only the half with x >= 0 stays. The edge from (-1, -1) to (1, -1) enters at (0, -1), which
    // therefore comes first, and the edge back leaves at (0, 1).
    Collisions::Clip(square, 4, Plane::FromNormal({1, 0, 0}, 0.0f), out, count);
    ASSERT_EQ(count, 4);
    const Vector3 expected[] = {{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(Collisions, ClipNeverWritesPastItsOutputOrAddsTheOrigin) {
    // A polygon far from the origin crossing the plane at a grazing angle: every kept point must
    // lie on the polygon's segments, and a short output buffer is filled, not overrun.
    const Vector3 poly[] = {
        {100, 50, 0}, {100.0001f, 50, 1}, {99.9999f, 50, 2}, {100.00005f, 50, 3}, {99.99995f, 50, 4}};
    Vector3 out[3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
    int count = 0;
    // The span covers two of the three slots, so the third keeps its 7s unless Clip writes past
    // the end.
    Collisions::Clip(poly, 5, Plane::FromNormal({1, 0, 0}, 100.0f), std::span<Vector3>(out, 2), count);
    EXPECT_LE(count, 2);
    EXPECT_EQ(out[2], Vector3(7, 7, 7));
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(out[i].y, 50.0f, 1e-3f);
}

TEST(Collisions, ClosestPointsOnSegments) {
    Vector3 p1, p2;
    Collisions::ClosestPointsOnTwoLineSegments({-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, p1, p2);
    EXPECT_EQ(p1, Vector3::Zero());
    EXPECT_EQ(p2, Vector3::Zero());
    // Parallel segments have endless equally close pairs; the one at both start points is
    // expected.
    Collisions::ClosestPointsOnTwoLineSegments({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, p1, p2);
    EXPECT_EQ(p1, Vector3(0, 0, 0));
    EXPECT_EQ(p2, Vector3(0, 1, 0));
}

TEST(Collisions, MinkowskiFaceIsStrict) {
    Vector3 a{1, 0, 0}, b{0, 1, 0};
    // Both cross products give zero against a and b, the first being (0, 0, -1) and the second the
    // zero vector. Zero must not count as a change of sign.
    EXPECT_FALSE(Collisions::IsMinkowskiFace(Vector3::Cross(b, a), Vector3::Cross(a, a), a, b, a, a));
}
