// The collision tools: drawers and test-scene debuggers.
#include "PhysicsFixture.h"

#include "physics/tools/CollisionDebuggers.h"

#include "engine/scene/SceneManager.h"

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

// Checks the collision debugging tools by swapping the global debug-draw sink for one that counts
// calls, so a test can assert on what was drawn without a renderer. The fixture installs the sink
// after the physics setup, and the tests then build shapes or whole scenes, run a tool and read
// the counters or the tool's manifold. Counts add up until a test clears them.
class CountingSink final : public IDebugDrawSink {
public:
    int Lines = 0, Cubes = 0, Spheres = 0;
    void Line(Vector3, Vector3, Engine::Color) override { ++Lines; }
    void WireCube(const Engine::Matrix4x4&, Vector3, Vector3, Engine::Color) override { ++Cubes; }
    void WireSphere(Vector3, float, Engine::Color) override { ++Spheres; }
};

class Tools : public PhysicsFixture {
protected:
    CountingSink Sink;
    void SetUp() override {
        PhysicsFixture::SetUp();
        DebugDraw::SetSink(&Sink);
    }
    void TearDown() override {
        // The sink is a member of the fixture, so the global pointer must be cleared before the
        // fixture is destroyed or later drawing would use a dead object.
        DebugDraw::SetSink(nullptr);
        PhysicsFixture::TearDown();
    }
};

} // namespace

TEST_F(Tools, HierarchyDrawerPicksLevels) {
    auto& wall = Wall({{{-5, 0, 0}, {1, 1, 1}}, {{5, 0, 0}, {1, 1, 1}}});
    ConvexHullBVHDebugDrawer drawer;
    drawer.DrawBVH = true;
    drawer.DrawBVHWithGizmos(Engine::Matrix4x4::Identity(), wall.BVH.TryGet());
    // Two hulls give one root and two leaves, so with the depth left at its default all 3 nodes
    // are drawn.
    EXPECT_EQ(Sink.Cubes, 3);
    Sink.Cubes = 0;
    drawer.DrawBVHDepth = 1;
    drawer.DrawBVHWithGizmos(Engine::Matrix4x4::Identity(), wall.BVH.TryGet());
    // Depth 1 selects just the level below the root: the 2 leaves.
    EXPECT_EQ(Sink.Cubes, 2);
    Sink.Cubes = 0;
    drawer.DrawBVHDepth = 5;
    drawer.DrawBVHWithGizmos(Engine::Matrix4x4::Identity(), wall.BVH.TryGet());
    EXPECT_EQ(Sink.Cubes, 0) << "a level past the array draws nothing";
}

TEST_F(Tools, HullDebuggerPrefersTheSecondHullOverTheComposite) {
    auto& a = TestCar::Create({0, 0, 0});
    auto& b = TestCar::Create({0, 0.5f, 1});
    auto& wall = Wall({{{0, 0, 0}, {3, 3, 3}}});
    auto& tool = Engine::SceneObject::Create("tool").AddComponent<ConvexHullCollisionDebugger>();
    tool.ConvexHullShape1 = a.Chassis;
    tool.ConvexHullShape2 = b.Chassis;
    tool.CompositeConvexHullShape = &wall;
    tool.Calculate();
    EXPECT_TRUE(tool.Overlapping());
    // The expected count comes from running the algorithm directly on the same two hulls and
    // poses, so no contact number is hard-coded.
    EXPECT_EQ(tool.Manifold.ContactCount(), [&] {
        CollisionManifold m(32);
        ConvexHullConvexHullCollisionAlgorithm().Test(
            *a.Chassis->ConvexHull(), a.Chassis->WorldTransform(), *b.Chassis->ConvexHull(),
            b.Chassis->WorldTransform(), m, ConvexHullConvexHullCollisionAlgorithm::Mode::All, {});
        return m.ContactCount();
    }());
    EXPECT_FALSE(tool.ContactGenerator.LastShapeCollided) << "the composite is not tested";
}

TEST_F(Tools, BoxTriangleDebuggerClampsItsEdgeIndex) {
    auto& tool = Engine::SceneObject::Create("tool").AddComponent<BoxTriangleCollisionDebugger>();
    tool.DebugEdgeIndex = 20;
    tool.Calculate();
    // A box has 12 edges, so 11 is the last valid index.
    EXPECT_EQ(tool.DebugEdgeIndex, 11);
}

TEST_F(Tools, QuadWallDebuggerFallsBackToTheDefaultQuad) {
    Engine::MeshData unreadable;
    auto& car = TestCar::Create({0, 0, 0.3f}, Quaternion::Euler(0, 90, 0));
    auto& tool =
        Engine::SceneObject::Create("tool").AddComponent<QuadCompositieConvexHullCollisionDebugger>();
    tool.Mesh = &unreadable;
    tool.MeshReadable = false;
    tool.ChassisShape = car.Chassis;
    tool.Build();
    ASSERT_NE(tool.CompositeConvexHullShape, nullptr);
    // One hull shows that the fallback quad was built.
    ASSERT_EQ(tool.CompositeConvexHullShape->BVH->ConvexHulls.size(), 1u);
    tool.Calculate();
    EXPECT_GT(tool.Manifold().ContactCount(), 0) << "the car straddles the quad";
}

TEST_F(Tools, TestScenesBuildAndRun) {
    for (const char* name :
         {"collision-hulls", "collision-quad-wall", "collision-mesh", "collision-box-triangle"}) {
        Engine::FrameLoop::Reset();
        ASSERT_TRUE(BuildCollisionDebugScene(name)) << name;
        // Cleared after the build, so only lines drawn during the three frames count for this
        // scene.
        Sink = {};
        Engine::FrameLoop::RunFrames(3);
        EXPECT_GT(Sink.Lines, 0) << name;
    }
    EXPECT_FALSE(BuildCollisionDebugScene("nothing"));
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}
