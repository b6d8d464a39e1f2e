#include "engine/core/MeshData.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// A unit quad in the xz plane facing +y, with normals and uv but no colours.
MeshData Quad() {
    MeshData m;
    m.AddVertex({0, 0, 0}, Vector3::Up(), Vector2{0, 0});
    m.AddVertex({0, 0, 1}, Vector3::Up(), Vector2{0, 1});
    m.AddVertex({1, 0, 1}, Vector3::Up(), Vector2{1, 1});
    m.AddVertex({1, 0, 0}, Vector3::Up(), Vector2{1, 0});
    m.AddTriangle(0, 0, 1, 2);
    m.AddTriangle(0, 0, 2, 3);
    m.RecalculateBounds();
    return m;
}

Vector3 FaceNormal(const MeshData& m, int subMesh, int triangle) {
    const auto& ix = m.SubMeshes[subMesh].Indices;
    Vector3 a = m.Positions[ix[triangle * 3]], b = m.Positions[ix[triangle * 3 + 1]],
            c = m.Positions[ix[triangle * 3 + 2]];
    return Vector3::Cross(b - a, c - a).Normalized();
}
} // namespace

TEST(MeshData, QuadWindingFacesUpAndBoundsCoverIt) {
    MeshData m = Quad();
    EXPECT_EQ(FaceNormal(m, 0, 0), Vector3::Up());
    EXPECT_EQ(FaceNormal(m, 0, 1), Vector3::Up());
    EXPECT_EQ(m.Bounds.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(m.Bounds.Max(), Vector3(1, 0, 1));
    EXPECT_EQ(m.Validate(), "");
}

TEST(MeshData, RecalculatedNormalsAreAreaWeightedAndSafe) {
    // Vertex 0 is shared by a large triangle facing +y and a small one facing +z: the large one wins
    // in proportion to its area. Vertex 5 is used by nothing and gets the default.
    MeshData m;
    m.AddVertex({0, 0, 0});
    m.AddVertex({0, 0, 3});
    m.AddVertex({3, 0, 0});
    m.AddVertex({1, 0, 0});
    m.AddVertex({0, 1, 0});
    m.AddVertex({5, 5, 5});
    m.AddTriangle(0, 0, 1, 2);                                               // area 4.5, normal +y
    m.AddTriangle(0, 0, 4, 3);                                               // area 0.5, normal -z
    m.SubMeshes[0].Indices.insert(m.SubMeshes[0].Indices.end(), {0, 1, 99}); // skipped
    m.RecalculateNormals();
    ASSERT_EQ(m.Normals.size(), 6u);
    EXPECT_EQ(m.Normals[0], Vector3(0, 9, -1).Normalized());
    EXPECT_EQ(m.Normals[1], Vector3::Up());
    EXPECT_EQ(m.Normals[4], Vector3::Back());
    EXPECT_EQ(m.Normals[5], Vector3::Up());
    EXPECT_NE(m.Validate(), "");

    // Millimetre triangles still give unit normals.
    MeshData tiny;
    tiny.AddVertex({0, 0, 0});
    tiny.AddVertex({0, 0, 1e-3f});
    tiny.AddVertex({1e-3f, 0, 0});
    tiny.AddTriangle(0, 0, 1, 2);
    tiny.RecalculateNormals();
    EXPECT_EQ(tiny.Normals[0], Vector3::Up());
}

TEST(MeshData, AppendTransformsPositionsNormalsAndKeepsFrontFaces) {
    struct Case {
        const char* name;
        Matrix4x4 transform;
        Vector3 expectedNormal;
    };
    const Case cases[] = {
        {"moved", Matrix4x4::Translate({10, 0, 0}), Vector3::Up()},
        {"tilted", Matrix4x4::Rotate(Quaternion::Euler(0, 0, 90)), Vector3::Left()},
        // Squashed after tilting, so the normal is no longer the rotated one.
        {"squashed", Matrix4x4::Scale({1, 4, 1}) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, 45)),
         Vector3(-4, 1, 0).Normalized()},
        {"mirrored", Matrix4x4::Scale({1, -1, 1}), Vector3::Down()},
        // Flattened onto its own plane, the quad keeps its normal instead of turning to NaN.
        {"flattened", Matrix4x4::Scale({1, 0, 1}), Vector3::Up()},
    };
    for (const Case& c : cases) {
        MeshData m = Quad();
        m.Append(Quad(), c.transform, 1);
        ASSERT_EQ(m.VertexCount(), 8) << c.name;
        ASSERT_EQ(m.SubMeshes.size(), 2u) << c.name;
        EXPECT_EQ(m.SubMeshes[1].Indices[0], 4u) << c.name;
        for (int v = 4; v < 8; ++v) {
            EXPECT_EQ(m.Positions[v], c.transform.MultiplyPoint3x4(m.Positions[v - 4])) << c.name;
            EXPECT_EQ(m.Normals[v], c.expectedNormal) << c.name;
        }
        // The faces' winding agrees with the transformed normals.
        EXPECT_GT(Vector3::Dot(FaceNormal(m, 1, 0), c.expectedNormal), 0.99f) << c.name;
        EXPECT_EQ(m.Validate(), "") << c.name;
    }
}

TEST(MeshData, AppendFillsAttributesOnlyOneSideHas) {
    MeshData coloured;
    coloured.AddVertex({0, 0, 0}, {}, {}, Color::Red());
    coloured.AddVertex({1, 0, 0}, {}, {}, Color::Red());
    coloured.AddVertex({0, 1, 0}, {}, {}, Color::Red());
    coloured.AddTriangle(0, 0, 1, 2);

    MeshData m = Quad(); // normals and uv0, no colours
    m.Append(coloured);
    EXPECT_EQ(m.Validate(), "");
    ASSERT_EQ(m.Colors.size(), 7u);
    EXPECT_EQ(m.Colors[0], Color::White());
    EXPECT_EQ(m.Colors[4], Color::Red());
    EXPECT_EQ(m.Normals[4], Vector3::Up());
    EXPECT_EQ(m.SubMeshes.size(), 1u);
    EXPECT_EQ(m.TriangleCount(), 3);
    EXPECT_TRUE(m.Uv1.empty());
    EXPECT_EQ(m.Bounds.Max(), Vector3(1, 1, 1));

    // A broken triangle in the appended mesh is left out rather than carried over.
    MeshData broken = coloured;
    broken.SubMeshes[0].Indices.insert(broken.SubMeshes[0].Indices.end(), {0, 1, 3});
    MeshData into;
    into.Append(broken);
    EXPECT_EQ(into.TriangleCount(), 1);
    EXPECT_EQ(into.Validate(), "");

    // Appending a mesh to itself doubles it.
    m.Append(m, Matrix4x4::Translate({0, 2, 0}));
    EXPECT_EQ(m.VertexCount(), 14);
    EXPECT_EQ(m.Validate(), "");
}

TEST(MeshData, CombineMergedOrSeparate) {
    MeshData a = Quad();
    a.AddVertex({0, 1, 0}, Vector3::Up(), Vector2{});
    a.AddTriangle(1, 0, 1, 4); // a second sub-mesh
    MeshData b = Quad();
    const MeshData::Instance instances[] = {
        {&a, Matrix4x4::Identity()}, {nullptr, {}}, {&b, Matrix4x4::Translate({0, 0, 5})}};

    MeshData merged = MeshData::Combine(instances, true);
    EXPECT_EQ(merged.SubMeshes.size(), 1u);
    EXPECT_EQ(merged.TriangleCount(), 5);
    EXPECT_EQ(merged.Bounds.Max(), Vector3(1, 1, 6));

    MeshData separate = MeshData::Combine(instances, false);
    ASSERT_EQ(separate.SubMeshes.size(), 3u);
    EXPECT_EQ(separate.SubMeshes[2].Indices.front(), 5u);
    EXPECT_EQ(separate.Validate(), "");
}

TEST(MeshData, RejectsBadTriangles) {
    MeshData m = Quad();
    EXPECT_THROW(m.AddTriangle(0, 0, 1, 4), std::out_of_range);
    EXPECT_THROW(m.AddTriangle(-1, 0, 1, 2), std::out_of_range);
    m.SubMeshes[0].Indices.push_back(0);
    EXPECT_NE(m.Validate().find("multiple of 3"), std::string::npos);
    m.SubMeshes[0].Indices.pop_back();
    m.Colors.push_back(Color::Red());
    EXPECT_NE(m.Validate().find("Colors"), std::string::npos);
}
