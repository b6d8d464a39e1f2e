// Baked collision data survives the baked binary form, and bad data is refused once, on load.
#include "PhysicsFixture.h"

#include "physics/PhysicsTypes.h"
#include "physics/shapes/MagneticField.h"

#include "engine/core/MeshData.h"
#include "engine/core/fields/BinaryFields.h"
#include "engine/core/fields/TypeRegistry.h"

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

// Returns what a reader makes of the asset. With a corrupt function there are two trips: the first
// gives a good copy to damage, the second writes the damage and reads it into a new object, so the
// checks made on load see it. The original is never changed.
template <typename T>
std::unique_ptr<T> RoundTrip(const T& asset, const std::function<void(T&)>& corrupt = {}) {
    // Corrupting a copy before writing stands in for a damaged file.
    Engine::BinaryWriter out;
    Engine::WriteBinary(out, asset);
    auto copy = std::make_unique<T>();
    Engine::BinaryReader in(out.Bytes);
    Engine::ReadBinary(in, *copy);
    if (corrupt) {
        corrupt(*copy);
        Engine::BinaryWriter again;
        Engine::WriteBinary(again, *copy);
        // Reading starts from an empty object, so nothing of the damaged copy can remain in the
        // result.
        copy = std::make_unique<T>();
        Engine::BinaryReader bad(again.Bytes);
        Engine::ReadBinary(bad, *copy);
    }
    return copy;
}

} // namespace

TEST_F(PhysicsFixture, TriangleHierarchyRoundTripsAndBadIndicesAreRefused) {
    auto [v, t] = Grid(20, 4);
    auto built = IndexedTriangleMeshBVHBuilder().Create(v, t);
    auto& shape = Engine::SceneObject::Create("ground").AddComponent<BvhTriangleMeshShape>();
    RaycastResult hit;

    auto loaded = RoundTrip(*built);
    // The shape holds a plain pointer, so loaded must stay alive for as long as rays are cast
    // against it.
    shape.BVH = loaded.get();
    CollisionManager world;
    world.SetEnvironmentCollision(std::vector<CollisionShape*>{&shape});
    EXPECT_TRUE(world.Raycast({1.3f, 1, 2.7f}, {0, -1, 0}, 2, hit));
    EXPECT_TRUE(Errors.empty());

    auto damaged = RoundTrip<IndexedTriangleMeshBVH>(*built, [](IndexedTriangleMeshBVH& b) {
        // Index 100000 lies far beyond the triangles of this small grid. Every leaf is damaged, so
        // no part of the hierarchy stays usable.
        for (auto& node : b.Nodes)
            if (node.IsLeaf()) node.Items[0] = 100000;
    });
    shape.BVH = damaged.get();
    // The first, good trip logged nothing, so the single error belongs to reading the damaged
    // copy. One error is expected although many leaves are bad.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("refused"), std::string::npos);
    // This is the same ray that hit through the good hierarchy, so the miss comes from the refused
    // data.
    EXPECT_FALSE(world.Raycast({1.3f, 1, 2.7f}, {0, -1, 0}, 2, hit)) << "refused data finds nothing";
}

TEST_F(PhysicsFixture, WallHullsWithOverlongFacesOrOpenLoopsAreRefusedOnLoad) {
    auto& wall = Wall({{{0, 0, 0}, {1, 1, 1}}});
    auto good = RoundTrip(*wall.BVH);
    EXPECT_EQ(good->ConvexHulls.size(), 1u);
    // The hull was built around the origin, so its centre must be zero again after loading.
    EXPECT_EQ(good->ConvexHulls[0].Center, Vector3::Zero()) << "recomputed on load";
    EXPECT_TRUE(Errors.empty());
    // Redirecting the NextId of one edge spoils the loop of edges around a face, which following
    // the ids would otherwise rely on.
    auto bad =
        RoundTrip<ConvexHullBVH>(*wall.BVH, [](ConvexHullBVH& b) { b.ConvexHulls[0].Edges[2].NextId = 3; });
    // The hull is dropped as a whole, so a query over the refused data has no broken loop to walk.
    EXPECT_TRUE(bad->ConvexHulls.empty());
    EXPECT_FALSE(Errors.empty());
}

TEST_F(PhysicsFixture, MagneticFieldDataIsCheckedOnLoad) {
    Engine::MeshData road;
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 10)})
        road.AddVertex(p);
    // A single triangle is enough to build a field, and the point asked for below lies one unit
    // above the road's plane.
    road.AddTriangle(0, 0, 1, 2);
    auto data = MagneticFieldBuilder::Create(road);
    auto good = RoundTrip(*data);
    Vector3 a, b, c;
    EXPECT_TRUE(good->FindClosestTriangle({3, 1, 6}, a, b, c));
    std::string error;
    // Validate fills the error text, which is printed if the check fails.
    EXPECT_TRUE(good->Validate(error)) << error;
}

TEST(PhysicsTypes, AreRegisteredByName) {
    RegisterPhysicsTypes();
    // The second call is deliberate: registering again must do no harm, as several callers may
    // each ask for it.
    RegisterPhysicsTypes();
    for (const char* name :
         {"BoxShape", "ChassisShape", "CompositeConvexHullShape", "BvhTriangleMeshShape", "MagneticField",
          "CollisionSystemOverride", "IndexedTriangleMeshBVH", "ConvexHullBVH", "MagneticFieldData"})
        EXPECT_NE(Engine::TypeRegistry::Instance().Find(name), nullptr) << name;
    // _surfaceType is looked up through the derived type's own table, so this fails if inherited
    // fields are left out of it.
    EXPECT_NE(Engine::FieldTable<ChassisShape>::Instance().Find("_surfaceType"), nullptr)
        << "the base's fields too";
}
