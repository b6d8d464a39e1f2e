/*
 * Checks how convex hulls are built as half-edge meshes and how two of them are tested against
 * each other. The first tests cover the ready-made shapes, the builder's welding and pairing of
 * edges, and what Validate refuses. The later ones compare the collision algorithm with an
 * exhaustive search over random pairs, then place pairs by hand so that depth, normal and contact
 * points can be worked out on paper. The algorithm keeps its last query, which is read after Test,
 * and a manifold used again is cleared before the next call. Overlap is a negative number
 * throughout, and normals point from the first hull to the second.
 */
#include "physics/contacts/ConvexHullConvexHullCollisionAlgorithm.h"
#include "physics/hull/HalfEdgeMeshBuilder.h"
#include "physics/hull/HullShapes.h"

#include <gtest/gtest.h>

#include <random>

using namespace Tandor;
using Engine::Quaternion;
using Engine::Vector3;
using Algo = ConvexHullConvexHullCollisionAlgorithm;

TEST(HalfEdgeMesh, CubeCompilesToPairedHalfEdges) {
    auto cube = HullShapes::Box({0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->Vertices.size(), 8u);
    // Each of the 12 edges is stored as two opposite half-edges, one for each face beside it. The
    // PairId check below also fixes that the two halves of the first edge are neighbours in the
    // array.
    EXPECT_EQ(cube->Edges.size(), 24u);
    EXPECT_EQ(cube->Faces.size(), 6u);
    EXPECT_EQ(cube->Edges[0].PairId, 1);
    EXPECT_EQ(cube->Center, Vector3::Zero());
    std::string error;
    EXPECT_TRUE(cube->Validate(true, error)) << error;
    // The first top corner in corner order.
    EXPECT_EQ(cube->CalculateSupport({0, 1, 0}), Vector3(-0.5f, 0.5f, 0.5f));
}

TEST(HalfEdgeMesh, ChassisCornersFollowTheirTable) {
    // Unlike Box, which takes half extents, Chassis takes full sizes: a body of 1 puts corner 0 at
    // -0.5, and a roof of 0.5 centred at y = 1 puts corner 8 at (0.25, 1, 0.25).
    auto hull = HullShapes::Chassis({1, 1, 1}, {0.5f, 0.5f}, {0, 1, 0});
    ASSERT_TRUE(hull);
    EXPECT_EQ(hull->Vertices.size(), 12u);
    EXPECT_EQ(hull->Faces.size(), 10u);
    // 40 half-edges are 20 edges, which fits a closed hull: 12 corners - 20 edges + 10 faces = 2.
    EXPECT_EQ(hull->Edges.size(), 40u);
    EXPECT_EQ(hull->Vertices[0].Position, Vector3(-0.5f, -0.5f, 0.5f));
    EXPECT_EQ(hull->Vertices[6].Position, Vector3(0.5f, -0.5f, -0.5f));
    EXPECT_EQ(hull->Vertices[8].Position, Vector3(0.25f, 1, 0.25f));
    for (const auto& face : hull->Faces) // every face looks away from the inside
        EXPECT_GT(face.Plane.CalculateDistanceToPlane({0, 0.2f, 0}) * -1.0f, 0.0f);
}

TEST(HalfEdgeMeshBuilder, WeldsWithinTolerance) {
    HalfEdgeMeshBuilder b;
    int first = b.GetOrCreateVertex({1, 0, 0});
    // An offset of 5e-6 is welded and one of 2e-5 is not, so the tolerance must stay between them.
    // Widening it would merge corners that shapes mean to keep apart.
    EXPECT_EQ(b.GetOrCreateVertex({1.000005f, 0, 0}), first);
    EXPECT_NE(b.GetOrCreateVertex({1.00002f, 0, 0}), first);
}

TEST(HalfEdgeMeshBuilder, RepeatedDirectedEdgeInvalidates) {
    const Vector3 tri[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    HalfEdgeMeshBuilder b;
    b.AddFace(tri);
    // The corners weld to the ids of the first triangle, so its directed edges turn up a second
    // time. A directed edge can belong to one face only; the builder becomes invalid and Compile
    // returns nothing.
    b.AddFace(tri);
    EXPECT_FALSE(b.Valid);
    EXPECT_FALSE(b.Compile());
}

TEST(HalfEdgeMeshBuilder, OpenAndTwoSidedMeshes) {
    const Vector3 tri[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    HalfEdgeMeshBuilder single;
    single.AddFace(tri);
    // A mesh with open borders still compiles. Its three half-edges have no opposite, which PairId
    // -1 marks, so code that follows pairs has to check for it.
    auto open = single.Compile();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Edges.size(), 3u);
    for (const auto& e : open->Edges)
        EXPECT_EQ(e.PairId, -1);

    const Vector3 quad[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // The same four corners in reverse order, so each directed edge of one face finds its opposite
    // in the other: 4 edges, 8 half-edges, closed even though it has no volume.
    const Vector3 back[] = {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}};
    HalfEdgeMeshBuilder twoSided;
    twoSided.AddFace(quad);
    twoSided.AddFace(back);
    auto hull = twoSided.Compile();
    ASSERT_TRUE(hull);
    EXPECT_EQ(hull->Vertices.size(), 4u);
    EXPECT_EQ(hull->Edges.size(), 8u);
    std::string error;
    EXPECT_TRUE(hull->Validate(true, error)) << error;
}

TEST(HalfEdgeMesh, ValidateRefusesFacesOfMoreThanFourCorners) {
    const Vector3 pentagon[] = {{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 1}, {0.5f, 0, 2}, {-0.5f, 0, 1}};
    HalfEdgeMeshBuilder b;
    b.AddFace(pentagon);
    // The builder accepts five corners; the limit of four is enforced by Validate alone.
    auto mesh = b.Compile();
    ASSERT_TRUE(mesh);
    std::string error;
    EXPECT_FALSE(mesh->Validate(false, error));

    auto cube = HullShapes::Box({1, 1, 1});
    // The cube has half-edges 0 to 23, so 99 points outside the array. Validate has to report that
    // instead of following it.
    cube->Edges[3].NextId = 99;
    EXPECT_FALSE(cube->Validate(true, error));
}

namespace {

// Separation along every face normal and every edge-pair cross product, with no pruning: the
// largest gap between the two hulls' projections (negative when they overlap on every axis).
float BruteForceSeparation(const HalfEdgeMesh& h1, const ShapeTransform& t1, const HalfEdgeMesh& h2,
                           const ShapeTransform& t2) {
    // World-space corners are computed once, then used both for the projections and for the edge
    // directions.
    std::vector<Vector3> p1, p2, axes;
    for (const auto& v : h1.Vertices)
        p1.push_back(t1.TransformPoint(v.Position));
    for (const auto& v : h2.Vertices)
        p2.push_back(t2.TransformPoint(v.Position));
    for (const auto& f : h1.Faces)
        axes.push_back(t1.TransformNormal(f.Normal()));
    for (const auto& f : h2.Faces)
        axes.push_back(t2.TransformNormal(f.Normal()));
    // A half-edge stores only its start corner, so its direction runs from there to the start of
    // the next one around the face.
    auto dir = [](const HalfEdgeMesh& h, const std::vector<Vector3>& p, const HalfEdgeMesh::HalfEdge& e) {
        return p[static_cast<size_t>(h.Edges[static_cast<size_t>(e.NextId)].VertexId)] -
               p[static_cast<size_t>(e.VertexId)];
    };
    for (const auto& e1 : h1.Edges)
        for (const auto& e2 : h2.Edges) {
            Vector3 axis = Vector3::Cross(dir(h1, p1, e1), dir(h2, p2, e2));
            // Parallel edges give a cross product near zero, which has no usable direction once
            // normalised. Skipping it loses nothing, as the face normals are tested anyway.
            if (axis.SqrMagnitude() > 1e-8f) axes.push_back(axis.Normalized());
        }
    float best = -1e30f;
    for (Vector3 axis : axes) {
        float min1 = 1e30f, max1 = -1e30f, min2 = 1e30f, max2 = -1e30f;
        for (Vector3 p : p1) {
            min1 = std::min(min1, Vector3::Dot(p, axis));
            max1 = std::max(max1, Vector3::Dot(p, axis));
        }
        for (Vector3 p : p2) {
            min2 = std::min(min2, Vector3::Dot(p, axis));
            max2 = std::max(max2, Vector3::Dot(p, axis));
        }
        // One of the two differences is the gap, whichever hull lies first along the axis. Ranges
        // [-1, 1] and [2, 4] give max(1, -5) = 1; [-1, 1] and [0.9, 1.9] give max(-0.1, -2.9) =
        // -0.1. Flipping the axis changes nothing, so repeated half-edge pairs only cost time.
        best = std::max(best, std::max(min2 - max1, min1 - max2));
    }
    // Positive as soon as a single axis separates the hulls; negative only if they overlap on all
    // of them, and then it is the shallowest overlap.
    return best;
}

Quaternion RandomRotation(std::mt19937& rng) {
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    return Quaternion::Euler(angle(rng), angle(rng), angle(rng));
}

} // namespace

TEST(ConvexHullConvexHullCollisionAlgorithm, AgreesWithBruteForceOnRandomPairs) {
    // The fixed seed repeats the same cases on each run of a build, so a reported case number can
    // be looked at again.
    std::mt19937 rng(20261229);
    std::uniform_real_distribution<float> size(0.3f, 3.0f), offset(-2.5f, 2.5f);
    Algo algo;
    CollisionManifold manifold(32);
    int overlapping = 0, separated = 0;
    for (int i = 0; i < 3000; ++i) {
        auto h1 = HullShapes::Box({size(rng), size(rng), size(rng)});
        Vector3 body{size(rng), size(rng), size(rng)};
        // Odd cases use a chassis, even ones a box. The roof is narrower than the body and sits
        // 0.4 above its top, which keeps the hull convex for every random size; the box halves
        // body because it takes half extents.
        auto h2 =
            (i % 2) ? HullShapes::Chassis(body, {body.x * 0.6f, body.z * 0.5f}, {0, body.y * 0.5f + 0.4f, 0})
                    : HullShapes::Box(body * 0.5f);
        if (!h1 || !h2) continue;
        ShapeTransform t1 = ShapeTransform::TRS({offset(rng), offset(rng), offset(rng)}, RandomRotation(rng));
        ShapeTransform t2 = ShapeTransform::TRS({offset(rng), offset(rng), offset(rng)}, RandomRotation(rng));
        float brute = BruteForceSeparation(*h1, t1, *h2, t2);
        if (std::fabs(brute) < 1e-3f) continue; // too close to touching to call either way
        manifold.Clear();
        bool hit = algo.Test(*h1, t1, *h2, t2, manifold, Algo::Mode::All, {});
        ASSERT_EQ(hit, brute < 0) << "case " << i << " brute separation " << brute;
        if (hit) {
            ++overlapping;
            EXPECT_LE(algo.LastSeparationQuery().Separation, 0.0f);
            // The test never reports a shallower penetration than the best separating axis.
            EXPECT_GE(algo.LastSeparationQuery().Separation, brute - 1e-3f) << i;
        } else {
            ++separated;
        }
    }
    // Without these minimums the test would also pass if nearly all pairs were skipped or fell on
    // the same side.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(separated, 300);
}

TEST(ConvexHullConvexHullCollisionAlgorithm, BoxSunkIntoTopFaceGivesFourFaceContacts) {
    auto big = HullShapes::Box({5, 1, 5});
    auto unit = HullShapes::Box({0.5f, 0.5f, 0.5f});
    ShapeTransform t1 = ShapeTransform::TRS({0, 0, 0}, Quaternion::Identity());
    // The big box ends at y = 1 and the unit box begins at 1.4 - 0.5 = 0.9, so they overlap by
    // 0.1.
    ShapeTransform t2 = ShapeTransform::TRS({0, 1.4f, 0}, Quaternion::Identity());
    Algo algo;
    CollisionManifold manifold(32);
    ASSERT_TRUE(algo.Test(*big, t1, *unit, t2, manifold, Algo::Mode::All, {}));
    const auto& q = algo.LastSeparationQuery();
    EXPECT_EQ(q.FeatureType, Algo::SeparationQuery::FeatureTypes::Face);
    EXPECT_EQ(q.ReferenceHullIndex, 0);
    EXPECT_NEAR(q.Separation, -0.1f, 1e-5f);
    ASSERT_EQ(manifold.ContactCount(), 4);
    for (const Contact& c : manifold.Contacts()) {
        EXPECT_EQ(c.Normal, Vector3(0, 1, 0));
        EXPECT_NEAR(c.Depth, -0.1f, 1e-5f);
        // The points stay on the bottom corners of the second hull, at 0.9, and are not lifted to
        // the reference face at y = 1.
        EXPECT_NEAR(c.Point.y, 0.9f, 1e-5f);
        EXPECT_NEAR(std::fabs(c.Point.x), 0.5f, 1e-5f);
    }
}

TEST(ConvexHullConvexHullCollisionAlgorithm, CrossedEdgesGiveOneEdgeContact) {
    auto a = HullShapes::Box({1, 1, 1});
    auto b = HullShapes::Box({1, 1, 1});
    ShapeTransform t1 = ShapeTransform::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 45));
    // Each box stands on an edge, so its half height is the square root of 2: the lower edge tops
    // out at 1.414, the upper one reaches down to 1.286. They overlap by 0.128 along y, against
    // about 0.8 along the tilted face normals, so the edge pair wins.
    ShapeTransform t2 = ShapeTransform::TRS({0, 2.7f, 0}, Quaternion::Euler(45, 0, 0));
    Algo algo;
    CollisionManifold manifold(32);
    ASSERT_TRUE(algo.Test(*a, t1, *b, t2, manifold, Algo::Mode::All, {}));
    EXPECT_EQ(algo.LastSeparationQuery().FeatureType, Algo::SeparationQuery::FeatureTypes::Edge);
    ASSERT_EQ(manifold.ContactCount(), 1);
    EXPECT_NEAR(manifold.GetContact(0).Normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(manifold.GetContact(0).Depth, 2.7f - 2 * std::sqrt(2.0f), 1e-4f);
}

TEST(ConvexHullConvexHullCollisionAlgorithm, ChassisReferenceAndExcludedFaces) {
    // A small wall hull stands on its edge and pokes 0.1 into the flat side of a big chassis box:
    // the chassis face separates best, so it is the reference.
    auto wall = HullShapes::Box({0.5f, 0.5f, 0.5f});
    auto chassis = HullShapes::Box({1, 3, 3});
    const float corner = 0.5f * std::sqrt(2.0f);
    ShapeTransform tw = ShapeTransform::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 45));
    // The wall's edge reaches x = 0.707 and the chassis face lies at corner + 0.9 - 1 = 0.607,
    // which gives the overlap of 0.1.
    ShapeTransform tc = ShapeTransform::TRS({corner + 0.9f, 0, 0}, Quaternion::Identity());
    Algo algo;
    CollisionManifold manifold(32);
    ASSERT_TRUE(algo.Test(*wall, tw, *chassis, tc, manifold, Algo::Mode::All, {}));
    ASSERT_EQ(algo.LastSeparationQuery().ReferenceHullIndex, 1);
    // Of the incident wall face's four corners only the two ends of the poking edge are behind the
    // chassis face; the other two are at x = 0.
    ASSERT_EQ(manifold.ContactCount(), 2);
    for (const Contact& c : manifold.Contacts()) {
        EXPECT_NEAR(c.Point.x, corner - 0.1f, 1e-5f); // moved onto the chassis face
        EXPECT_EQ(c.Normal, Vector3(1, 0, 0));        // away from the wall
        EXPECT_NEAR(c.Depth, -0.1f, 1e-5f);
    }
    // The first wall face most opposed to the chassis face is the incident one.
    int incident = -1;
    float best = 2;
    for (size_t f = 0; f < wall->Faces.size(); ++f) {
        float d = Vector3::Dot(tw.TransformNormal(wall->Faces[f].Normal()), {-1, 0, 0});
        // Two wall faces meet at the edge and tie at about -0.71. The strict comparison keeps the
        // first, and the algorithm has to break the tie the same way for the exclusion below to
        // hit the right face.
        if (d < best) {
            best = d;
            incident = static_cast<int>(f);
        }
    }
    const int excludedIncident[] = {incident};
    manifold.Clear();
    // Excluding the incident face drops the contacts but still reports a collision, so a caller
    // can get true with an empty manifold.
    EXPECT_TRUE(algo.Test(*wall, tw, *chassis, tc, manifold, Algo::Mode::All, excludedIncident));
    EXPECT_EQ(manifold.ContactCount(), 0);

    // Forced to the wall's faces, the same pair takes a wall face as reference; excluding that
    // face makes it no collision.
    manifold.Clear();
    ASSERT_TRUE(algo.Test(*wall, tw, *chassis, tc, manifold, Algo::Mode::ConvexHull1Faces, {}));
    EXPECT_EQ(algo.LastSeparationQuery().ReferenceHullIndex, 0);
    // Index1 is the face on the reference hull. It is copied out here because the next Test
    // replaces the query.
    const int excludedReference[] = {algo.LastSeparationQuery().Index1};
    manifold.Clear();
    EXPECT_FALSE(
        algo.Test(*wall, tw, *chassis, tc, manifold, Algo::Mode::ConvexHull1Faces, excludedReference));
}

TEST(ConvexHullConvexHullCollisionAlgorithm, SeparatedPairLeavesTheZeroQuery) {
    auto a = HullShapes::Box({1, 1, 1});
    Algo algo;
    CollisionManifold manifold(32);
    EXPECT_FALSE(algo.Test(*a, ShapeTransform::TRS({0, 0, 0}, Quaternion::Identity()), *a,
                           ShapeTransform::TRS({3, 0, 0}, Quaternion::Identity()), manifold, Algo::Mode::All,
                           {}));
    // The boxes are 1 apart, yet Separation reads 0. The query says nothing about a pair that
    // missed, so the return value has to be checked first.
    const auto& q = algo.LastSeparationQuery();
    EXPECT_EQ(q.FeatureType, Algo::SeparationQuery::FeatureTypes::Face);
    EXPECT_EQ(q.ReferenceHullIndex, 0);
    EXPECT_EQ(q.Index1, 0);
    EXPECT_EQ(q.Index2, 0);
    EXPECT_EQ(q.Separation, 0.0f);
}
