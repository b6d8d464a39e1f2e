// Ray casts and chassis detection through the collision world.
#include "PhysicsFixture.h"

#include "physics/geometry/Collisions.h"
#include "physics/world/CollisionManager.h"

#include <cstdint>
#include <random>

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

class CollisionWorld : public PhysicsFixture {
protected:
    CollisionManager World;
    // Takes raw pointers to shapes that live in the scene, so the shapes have to stay alive while
    // World is queried.
    void Build(std::vector<CollisionShape*> shapes) { World.SetEnvironmentCollision(shapes); }
};

// One 2 × 2 square at height y, facing up.
std::pair<std::vector<Vector3>, std::vector<int>> Square(float y, float x = 0) {
    // Both triangles are wound so that their normals point up: the edges (0, 0, 2) and (2, 0, 2)
    // have the cross product (0, 4, 0).
    return {{{x - 1, y, -1}, {x - 1, y, 1}, {x + 1, y, 1}, {x + 1, y, -1}}, {0, 1, 2, 0, 2, 3}};
}

} // namespace

TEST_F(CollisionWorld, RayHitsGroundAndAMissIsZeroed) {
    auto [v, t] = Square(0);
    // The ground object is moved to x = 10, so the square covers x from 9 to 11. The hit point
    // must come back in world space.
    auto& ground = Ground(v, t, {10, 0, 0});
    Build({&ground});
    RaycastResult hit;
    ASSERT_TRUE(World.Raycast({10.5f, 1, 0.2f}, {0, -1, 0}, 2, hit));
    EXPECT_EQ(hit.Shape, &ground);
    EXPECT_EQ(hit.Point, Vector3(10.5f, 0, 0.2f));
    EXPECT_FLOAT_EQ(hit.Distance, 1.0f);
    EXPECT_EQ(hit.Normal, Vector3(0, 1, 0));
    // Hit from below too, with the same winding normal.
    ASSERT_TRUE(World.Raycast({10.5f, -1, 0.2f}, {0, 1, 0}, 2, hit));
    EXPECT_EQ(hit.Normal, Vector3(0, 1, 0));
    // A miss right after a hit hands back nothing of it.
    EXPECT_FALSE(World.Raycast({10.5f, 3, 0.2f}, {0, -1, 0}, 2, hit));
    EXPECT_EQ(hit.Shape, nullptr);
    EXPECT_EQ(hit.Point, Vector3::Zero());
    RaycastResult direct;
    EXPECT_TRUE(ground.PerformRaycast({10.5f, 1, 0.2f}, {0, -1, 0}, 2, direct));
    EXPECT_FALSE(ground.PerformRaycast({10.5f, 3, 0.2f}, {0, -1, 0}, 2, direct));
    // The shape's own cast clears its result too: direct held the ground from the hit just before.
    EXPECT_EQ(direct.Shape, nullptr);
}

TEST_F(CollisionWorld, SegmentEndsAndPlanesAtTheLimit) {
    auto [v, t] = Square(0);
    auto& ground = Ground(v, t);
    Build({&ground});
    RaycastResult hit;
    // From y = 1 with length 1 the ray ends at y = 0, so the end of the segment counts as part of
    // it.
    EXPECT_TRUE(World.Raycast({0.3f, 1, 0.3f}, {0, -1, 0}, 1, hit)) << "ending exactly on the triangle";
    EXPECT_FALSE(World.Raycast({-0.5f, 0, 0.3f}, {1, 0, 0}, 1, hit)) << "lying in its plane";
    CollisionManager unbuilt;
    // A manager that was never given any shapes must answer with a miss.
    EXPECT_FALSE(unbuilt.Raycast({0.3f, 1, 0.3f}, {0, -1, 0}, 2, hit));
}

TEST_F(CollisionWorld, RayReportsTheFirstMeshInHierarchyOrderNotTheNearest) {
    // A bridge at y = 5 over a road at y = 0, far apart in x so the hierarchy splits them: the
    // road lies on the front (+x) side, which is visited first.
    auto [road, roadT] = Square(0, 0);
    auto [bridge, bridgeT] = Square(5, 0);
    // The shifts leave the road at x from -0.4 to 1.6 and the bridge at -1.6 to 0.4, so the ray at
    // x = 0 passes through both.
    for (auto& p : road)
        p.x += 0.6f;
    for (auto& p : bridge)
        p.x -= 0.6f;
    auto& low = Ground(road, roadT, {}, "road");
    auto& high = Ground(bridge, bridgeT, {}, "bridge");
    Build({&high, &low});
    RaycastResult hit;
    ASSERT_TRUE(World.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    // The bridge would be hit after 5 units and the road after 10. Code that needs the nearest
    // surface has to use RaycastNearest.
    EXPECT_EQ(hit.Shape, &low) << "the road, though the bridge is nearer";
}

TEST_F(CollisionWorld, OnlyRayCastableMeshesAreHit) {
    auto [v, t] = Square(0);
    auto& hidden = Ground(v, t);
    // The mesh is left out by its flag, the box and the wall by their kind of shape.
    hidden.HitByRaycast = false;
    auto& box = Box({0, 0, 0}, {2, 2, 2}, false);
    auto& wall = Wall({{{0, 0, 0}, {1, 1, 1}}});
    Build({&hidden, &box, &wall});
    RaycastResult hit;
    // The ray runs from y = 3 to y = -3 and so crosses all three shapes. A hit would mean that one
    // of them was not skipped.
    EXPECT_FALSE(World.Raycast({0.2f, 3, 0.2f}, {0, -1, 0}, 6, hit));
}

TEST_F(CollisionWorld, RestingChassisTouchesWithItsFourBottomCorners) {
    auto& ground = FlatGround(20, 1);
    // The chassis bottom lies 0.3 below the car's position, so the car is sunk 1 cm into the
    // ground, which is the depth expected below.
    auto& car = TestCar::Create({0, 0.3f - 0.01f, 0});
    Build({&ground});
    CollisionTracker tracker(32, 32);
    World.PerformChassisCollisionDetection(*car.Chassis, tracker);
    ASSERT_EQ(tracker.GroundManifold.ContactCount(), 4);
    for (const Contact& c : tracker.GroundManifold.Contacts()) {
        EXPECT_NEAR(c.Depth, -0.01f, 1e-5f);
        EXPECT_EQ(c.Normal, Vector3(0, 1, 0));
    }
    std::vector<int> corners(tracker.CollidingChassisVertices.Used().begin(),
                             tracker.CollidingChassisVertices.Used().end());
    // The corners are recorded in the order they were found, which is no part of the contract, so
    // they are sorted before comparing.
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<int>{0, 3, 4, 6}));

    // Sunk wholly below the plane: that triangle no longer pushes.
    car.GetTransform().SetPosition({0, -2, 0});
    // The tracker still holds the four contacts of the first query, so it must be cleared for the
    // count below to mean anything.
    tracker.Clear();
    // The car is not one of the environment's shapes, so moving it needs no new Build.
    World.PerformChassisCollisionDetection(*car.Chassis, tracker);
    EXPECT_EQ(tracker.GroundManifold.ContactCount(), 0);
}

TEST_F(CollisionWorld, AWallThatCollidesThroughAFaceEndsTheQuery) {
    // The car rests on the ground with its right side pushed 5 cm into a wall block.
    auto& ground = FlatGround(20, 1);
    for (auto mode :
         {ConvexHullBVH::CollisionModes::FacesAndEdges, ConvexHullBVH::CollisionModes::FacesOnly}) {
        // The wall and car are made anew in each pass, since the collision mode belongs to the
        // wall.
        auto& wall = Wall({{{1.85f, 1, 0}, {1, 2, 4}}}, mode);
        // At height 0.29 the car is also 1 cm into the ground, so there are ground contacts to
        // find whenever the query gets that far.
        auto& car = TestCar::Create({0, 0.29f, 0});
        CollisionManager world;
        world.SetEnvironmentCollision(std::vector<CollisionShape*>{&ground, &wall});
        CollisionTracker tracker(32, 32);
        world.PerformChassisCollisionDetection(*car.Chassis, tracker);
        EXPECT_GT(tracker.WallManifold.ContactCount(), 0);
        for (const Contact& c : tracker.WallManifold.Contacts())
            EXPECT_EQ(c.Normal, Vector3(-1, 0, 0));
        if (mode == ConvexHullBVH::CollisionModes::FacesOnly) {
            EXPECT_EQ(world.LastContactContext()
                          .CompositeConvexHullContactGenerator.CollisionAlgorithm.LastSeparationQuery()
                          .ReferenceHullIndex,
                      0)
                << "a faces-only wall always gives the reference face";
        }
        // This is the difference between the two modes. With faces and edges, the wall's face
        // contact stops the query before the ground is tested; with faces only, the four bottom
        // corners are still found.
        if (mode == ConvexHullBVH::CollisionModes::FacesAndEdges)
            EXPECT_EQ(tracker.GroundManifold.ContactCount(), 0) << "the wall came first and ended the query";
        else
            EXPECT_EQ(tracker.GroundManifold.ContactCount(), 4) << "a faces-only wall lets the ground follow";
        // Both objects are destroyed before the next pass, so the second mode does not meet the
        // first mode's wall or car.
        Engine::Object::DestroyImmediate(&car.GetSceneObject());
        Engine::Object::DestroyImmediate(&wall.GetSceneObject());
    }
}

TEST_F(CollisionWorld, TriggersAreReportedByHullOverlapNotBounds) {
    auto& car = TestCar::Create({0, 0.5f, 0});
    auto& inside = Box({0, 0.5f, 1}, {1, 1, 1}, true);
    // A thin slab turned 45 degrees whose box reaches the car's corner but whose hull does not.
    auto& nearMiss = Box({1.25f, 0.5f, 2.45f}, {0.1f, 1, 1.6f}, true);
    // At 45 degrees the axis-aligned bounds of the thin slab are much larger than the slab, which
    // opens the gap between bounds and hull that this test needs.
    nearMiss.GetTransform().SetRotation(Quaternion::Euler(0, -45, 0));
    inside.GetSceneObject().Name = "inside";
    nearMiss.GetSceneObject().Name = "near";
    Build({&inside, &nearMiss});
    // Makes sure the bounds really do overlap. Otherwise the slab would be rejected early and the
    // hull test would never be tried.
    ASSERT_TRUE(nearMiss.CalculateWorldBounds().Intersects(car.Chassis->CalculateWorldBounds()));
    CollisionTracker tracker(32, 32);
    World.PerformChassisCollisionDetection(*car.Chassis, tracker);
    ASSERT_EQ(tracker.OverlappingTriggers.Count(), 1);
    // One entry, and it is the trigger inside the car, so the slab was refused by its hull.
    EXPECT_EQ(tracker.OverlappingTriggers[0], &inside);
    // Without a trigger list, triggers are skipped.
    CollisionManifold manifold(32);
    World.GenerateContacts(*car.Chassis, manifold);
    EXPECT_EQ(manifold.ContactCount(), 0);
}

TEST_F(CollisionWorld, OnlyTheFirst32CandidatesAreConsidered) {
    std::vector<CollisionShape*> shapes;
    // All 40 triggers sit in the same place inside the car, so each is a true overlap and only the
    // limit can leave some out.
    for (int i = 0; i < 40; ++i) {
        auto& trigger = Box({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
        shapes.push_back(&trigger);
    }
    auto& car = TestCar::Create({0, 0.5f, 0});
    Build(shapes);
    // The list has room for 64, more than the 40 triggers, so a count of 32 must come from the
    // candidate limit and not from a full list.
    FixedSizeArray<CollisionShape*> triggers(64);
    CollisionManifold ground(32), wall(32);
    World.PerformChassisCollisionDetection(*car.Chassis, ground, wall, nullptr, &triggers);
    // The limit applies to candidates before the hull tests, so shapes beyond the first 32 are
    // dropped without any report.
    EXPECT_EQ(World.LastContactContext().IntersectingItemCount(), 32);
    EXPECT_EQ(triggers.Count(), 32);
}

TEST_F(CollisionWorld, DownwardRaysAgreeWithABruteForceSearch) {
    // Rolling ground of 40 × 40 quads: every vertical ray over it crosses the surface once, so the
    // hierarchy's first hit must be the one a search of every triangle finds.
    std::vector<Vector3> v;
    std::vector<int> t;
    // 40 cells a side need 41 × 41 = 1681 corners and give 3200 triangles.
    const int cells = 40;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            // Corners are 2 units apart and run from -40 to 40 on both axes.
            const float x = static_cast<float>(i) * 2 - 40, z = static_cast<float>(j) * 2 - 40;
            v.push_back({x, 1.5f * std::sin(x * 0.3f) * std::cos(z * 0.2f), z});
        }
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // Corners are stored in rows of cells + 1. For i = 1 and j = 2, a is 43, and the
            // opposite corner a + cells + 2 is 85, which is row 2, column 3.
            const int a = i * (cells + 1) + j;
            t.insert(t.end(), {a, a + 1, a + cells + 2, a, a + cells + 2, a + cells + 1});
        }
    auto& ground = Ground(v, t, {3, 0.5f, -2});
    Build({&ground});
    std::mt19937 rng(5);
    // With its offset the ground covers x from -37 to 43 and z from -42 to 38. Drawing up to 45
    // either way therefore gives some rays that miss.
    std::uniform_real_distribution<float> place(-45, 45);
    int hits = 0;
    for (int k = 0; k < 2000; ++k) {
        // The surface stays between y = -1 and y = 2 after the offset. A ray from 4 down to -4
        // therefore passes right through it.
        const Vector3 origin{place(rng), 4, place(rng)};
        std::optional<Vector3> expected;
        // The search stops at the first triangle found, which is enough because a vertical ray
        // meets this surface only once.
        for (size_t i = 0; i < t.size() && !expected; i += 3) {
            // The corners in v are local to the ground object, so its offset is added to compare
            // in world space.
            const Vector3 a = v[static_cast<size_t>(t[i])] + Vector3(3, 0.5f, -2),
                          b = v[static_cast<size_t>(t[i + 1])] + Vector3(3, 0.5f, -2),
                          c = v[static_cast<size_t>(t[i + 2])] + Vector3(3, 0.5f, -2);
            Vector3 p;
            if (Collisions::TestLineAgainstPlane(origin, origin + Vector3(0, -8, 0),
                                                 Plane::FromTriangle(a, b, c), p) &&
                Collisions::TestPointInTriangle(p, a, b, c))
                expected = p;
        }
        RaycastResult hit;
        const bool found = World.Raycast(origin, {0, -1, 0}, 8, hit);
        // Misses have to agree as well as hits, which catches a hierarchy that reports ground
        // where there is none.
        ASSERT_EQ(found, expected.has_value()) << origin.x << " " << origin.z;
        if (found) {
            ++hits;
            EXPECT_NEAR(hit.Point.y, expected->y, 1e-4f);
            // The ray goes straight down from y = 4, so its distance is the height it has lost.
            EXPECT_NEAR(hit.Distance, 4 - hit.Point.y, 1e-4f);
        }
    }
    // Both bounds keep the comparison from being one-sided: there must be plenty of hits and at
    // least one miss.
    EXPECT_GT(hits, 1000);
    EXPECT_LT(hits, 2000);
}

TEST_F(CollisionWorld, NearestRayFindsTheClosestMeshOnItsLayers) {
    auto [road, roadT] = Square(0, 0);
    auto [bridge, bridgeT] = Square(5, 0);
    for (auto& p : road)
        p.x += 0.6f;
    for (auto& p : bridge)
        p.x -= 0.6f;
    auto& low = Ground(road, roadT, {}, "road");
    auto& high = Ground(bridge, bridgeT, {}, "bridge");
    high.HitByRaycast = false; // the nearest-hit ray looks at every mesh
    // The layer is a bit number in the mask of the cast, so layer 8 is selected by 1u << 8.
    low.GetSceneObject().Layer = 8;
    high.GetSceneObject().Layer = 9;
    Build({&high, &low});
    RaycastResult hit;
    // Both layers are in the mask, so the bridge at y = 5 wins over the road although the
    // hierarchy visits the road first.
    ASSERT_TRUE(World.RaycastNearest({0, 10, 0}, {0, -1, 0}, 1000, (1u << 8) | (1u << 9), hit));
    EXPECT_EQ(hit.Shape, &high);
    EXPECT_FLOAT_EQ(hit.Distance, 5.0f);
    // With the bridge's layer masked out, the road below it is found even though the bridge is in
    // the way.
    ASSERT_TRUE(World.RaycastNearest({0, 10, 0}, {0, -1, 0}, 1000, 1u << 8, hit));
    EXPECT_EQ(hit.Shape, &low);
    // Neither mesh is on layer 3. The result held the road from the cast before, so the null shape
    // shows that a miss clears it.
    EXPECT_FALSE(World.RaycastNearest({0, 10, 0}, {0, -1, 0}, 1000, 1u << 3, hit));
    EXPECT_EQ(hit.Shape, nullptr);
}

// A caller may keep a cast's answer only under the same still-track stamp: it is 0 until the
// track is held still and after, and new every time it is held.
TEST_F(CollisionWorld, EachHoldOfTheTrackHasAStampOfItsOwn) {
    EXPECT_EQ(World.StillTrackStamp(), 0u);
    World.SetTrackHeldStill(true);
    // The first stamp is kept to compare with the second hold. A stamp that simply switched
    // between 0 and one value would let an old answer pass as current.
    const uint64_t first = World.StillTrackStamp();
    EXPECT_NE(first, 0u);
    World.SetTrackHeldStill(false);
    // Releasing the track takes the stamp back to 0, so an answer kept under the first stamp no
    // longer matches.
    EXPECT_EQ(World.StillTrackStamp(), 0u);
    World.SetTrackHeldStill(true);
    EXPECT_NE(World.StillTrackStamp(), 0u);
    EXPECT_NE(World.StillTrackStamp(), first);
}
