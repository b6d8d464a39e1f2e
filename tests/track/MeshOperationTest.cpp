/*
 * Checks how texture coordinates are mirrored on a mesh, first on small hand-made strips, then
 * through the component on a scene object and last on the chevron boards of a whole built track.
 * The component works on its own copy of a shared mesh and remembers that it has run, so enabling
 * it again or building the track changes nothing more. A separate test covers merging vertex
 * positions by distance.
 */
#include "track/MeshOperation.h"
#include "track/MeshUtils.h"
#include "track/TrackMesh.h"

#include "TrackFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using Engine::Vector2;
using Engine::Vector3;
using Ops = Tandor::MeshOperation::Ops;

namespace {

// Only the texture coordinates matter to these tests; the positions just step along x. An empty
// list gives a mesh with no vertices.
std::shared_ptr<Engine::Mesh> Strip(std::vector<Vector2> uvs) {
    Engine::MeshData data;
    for (size_t i = 0; i < uvs.size(); ++i)
        data.AddVertex({static_cast<float>(i), 0, 0}, Vector3::Up(), uvs[i]);
    return std::make_shared<Engine::Mesh>(data, "strip");
}

std::vector<Vector2> Uvs(const Engine::Mesh& mesh) {
    return mesh.Data.Uv0;
}

} // namespace

TEST(MeshOperation, MirrorsCoordinatesWithinTheirOwnRange) {
    // A mirrored value is the smallest plus the largest minus itself. Here u runs from 0.25 to
    // 0.75, so 0.25 becomes 0.75 and 0.5 stays; v runs from 0.1 to 0.9, so 0.4 becomes 0.6.
    const std::vector<Vector2> uvs = {{0.25f, 0.1f}, {0.5f, 0.4f}, {0.75f, 0.9f}};
    struct Case {
        std::vector<Ops> Operations;
        std::vector<Vector2> Expected;
    } cases[] = {
        {{Ops::FlipTexUCoord}, {{0.75f, 0.1f}, {0.5f, 0.4f}, {0.25f, 0.9f}}},
        {{Ops::FlipTexVCoord}, {{0.25f, 0.9f}, {0.5f, 0.6f}, {0.75f, 0.1f}}},
        {{Ops::FlipTexUVCoords}, {{0.75f, 0.9f}, {0.5f, 0.6f}, {0.25f, 0.1f}}},
        {{Ops::FlipTexUCoord, Ops::FlipTexUCoord}, uvs},
        {{static_cast<Ops>(7)}, uvs},
    };
    for (const Case& c : cases) {
        // The operation changes the mesh in place, so every case needs a fresh one.
        auto mesh = Strip(uvs);
        for (Ops op : c.Operations)
            Tandor::MeshOperation::ApplyMeshOperation(*mesh, op);
        ASSERT_EQ(Uvs(*mesh).size(), c.Expected.size());
        for (size_t i = 0; i < c.Expected.size(); ++i) {
            EXPECT_NEAR(Uvs(*mesh)[i].x, c.Expected[i].x, 1e-6f) << i;
            EXPECT_NEAR(Uvs(*mesh)[i].y, c.Expected[i].y, 1e-6f) << i;
        }
    }
    // With no vertices there is no range to mirror in, and the call must leave the list empty.
    auto bare = Strip({});
    Tandor::MeshOperation::ApplyMeshOperation(*bare, Ops::FlipTexUCoord);
    EXPECT_TRUE(bare->Data.Uv0.empty());
}

TEST(MeshOperation, FlipsAPrivateCopyOnceAndLeavesTheSharedMeshAlone) {
    Engine::SceneObject& object = Engine::SceneObject::Create("board");
    auto shared = Strip({{0, 0}, {2, 1}});
    object.AddComponent<Engine::MeshFilter>().SharedMesh = shared;
    auto& op = object.AddComponent<Tandor::MeshOperation>();
    op.ApplyTime = Tandor::MeshOperation::ApplyTimes::AtEnable;
    // Every round is a chance to flip. A second flip would bring the first u back from 2 to 0,
    // which the check below would catch.
    for (int i = 0; i < 2; ++i) {
        op.SetEnabled(false);
        op.SetEnabled(true);
    }
    const auto& drawn = object.GetComponent<Engine::MeshFilter>()->SharedMesh;
    ASSERT_NE(drawn, shared);
    EXPECT_EQ(drawn->Name, "strip");
    // The range is 0 to 2, so u 0 becomes 0 + 2 - 0 = 2. Mirroring about the unit square would
    // give 1.
    EXPECT_EQ(Uvs(*drawn)[0].x, 2) << "flipped once, not twice";
    EXPECT_EQ(Uvs(*shared)[0].x, 0);
    op.OnTrackBuild();
    EXPECT_EQ(Uvs(*object.GetComponent<Engine::MeshFilter>()->SharedMesh)[0].x, 2);

    // Without a mesh filter there is nothing to flip, yet the component still ends up marked as
    // applied.
    Engine::SceneObject& empty = Engine::SceneObject::Create("no mesh");
    auto& lone = empty.AddComponent<Tandor::MeshOperation>();
    lone.OnTrackBuild();
    EXPECT_TRUE(lone.m_Applied);
    Engine::Object::DestroyImmediate(&object);
    Engine::Object::DestroyImmediate(&empty);
}

// Every chevron board is one face mesh; the ones turned round to face the road from the other wall
// must come out of the build with their texture mirrored, or their arrows point the wrong way.
TEST(MeshOperation, TurnedChevronBoardsOfABuiltTrackPointTheRightWay) {
    const auto r =
        TrackTest::Tool().Build(TrackTest::SourceContent() / "tracks" / "layouts" / "usa_easy_01.tatd_xml");
    ASSERT_TRUE(r.Root);
    int plain = 0, mirrored = 0;
    for (Tandor::TrackMesh* mesh : r.Root->GetComponentsInChildren<Tandor::TrackMesh>(false)) {
        if (mesh->Decal != Tandor::TrackMesh::Decals::Chevrons) continue;
        ASSERT_EQ(mesh->Uvs.size(), mesh->Positions.size());
        // The presence of the component is what marks a board as turned; the build must already
        // have applied it to the coordinates read below.
        const bool turned = mesh->GetSceneObject().GetComponent<Tandor::MeshOperation>() != nullptr;
        // The face's first corner is its back end at u 0, unless mirrored.
        EXPECT_EQ(mesh->Uvs[0].x == 0, !turned) << mesh->GetSceneObject().Parent()->Name;
        (turned ? mirrored : plain)++;
    }
    // Both kinds must occur, or the loop could pass without having compared anything.
    EXPECT_GT(plain, 0);
    EXPECT_GT(mirrored, 0);
}

TEST(MeshUtils, KeepsTheFirstOfEachClusterOfPositions) {
    const std::vector<Vector3> points = {{0, 0, 0}, {0.001f, 0, 0}, {5, 0, 0}};
    const auto unique = Tandor::MeshUtils::GetUniqueVertexPositions(points, 0.01f);
    ASSERT_EQ(unique.size(), 2u);
    EXPECT_EQ(unique[0].x, 0);
    EXPECT_EQ(unique[1].x, 5);
    EXPECT_EQ(Tandor::MeshUtils::GetUniqueVertexPositions(points, 0).size(), 3u);
    EXPECT_FALSE(Tandor::MeshUtils::AreVertexPositionsUnique(points, 0.01f));
    EXPECT_TRUE(Tandor::MeshUtils::AreVertexPositionsUnique(points, 0.0005f));
    // At tolerance 0 even two equal points pass as unique.
    EXPECT_TRUE(Tandor::MeshUtils::AreVertexPositionsUnique(std::vector<Vector3>(2), 0));
    EXPECT_TRUE(Tandor::MeshUtils::AreVertexPositionsUnique({}, 1));
}
