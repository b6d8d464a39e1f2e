/*
 * Builds meshes along a straight 40-unit road and checks their layout, facing and clipping. Road
 * supplies the spline, the generator's settings choose the cross-section and range, and Build
 * returns the mesh to inspect. One generator is reused within a test, so a setting changed for one
 * Build stays in force for the next.
 */
#include "engine/core/SplineMeshGenerator.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
Spline Road(float width) {
    return Spline({SplinePoint::Smooth({0, 0, 0}, {0, 0, 10}, Vector3::Up(), width),
                   SplinePoint::Smooth({0, 0, 40}, {0, 0, 10}, Vector3::Up(), width)});
}
} // namespace

TEST(SplineMeshGenerator, FlatRoadFacesUpWithUvAlongItsLength) {
    SplineMeshGenerator gen;
    gen.SampleSpacing = 5;
    gen.UvScale = {1, 0.1f};
    MeshData m = gen.Build(Road(12));
    EXPECT_EQ(m.Validate(), "");
    // 40 units at a spacing of 5 make 8 spans and so 9 rings, with two vertices across each; every
    // span is one quad, or two triangles.
    ASSERT_EQ(m.VertexCount(), 9 * 2);
    EXPECT_EQ(m.TriangleCount(), 8 * 2);
    EXPECT_EQ(m.Bounds.Min(), Vector3(-6, 0, 0));
    EXPECT_EQ(m.Bounds.Max(), Vector3(6, 0, 40));
    // Uv0 runs by distance times UvScale, 40 * 0.1 = 4, while Uv1 runs from 0 to 1 over the whole
    // length.
    EXPECT_EQ(m.Uv0.back(), Vector2(1, 4));
    EXPECT_EQ(m.Uv1.back(), Vector2(1, 1));
    const auto& ix = m.SubMeshes[0].Indices;
    for (size_t t = 0; t < ix.size(); t += 3) {
        Vector3 a = m.Positions[ix[t]], b = m.Positions[ix[t + 1]], c = m.Positions[ix[t + 2]];
        // The edges' cross product depends on vertex order, so this checks the winding separately
        // from the stored normals.
        ASSERT_EQ(Vector3::Cross(b - a, c - a).Normalized(), Vector3::Up());
    }
    for (Vector3 n : m.Normals)
        ASSERT_EQ(n, Vector3::Up());

    // Flipping must reverse both the normals and the winding, or lighting and face culling would
    // disagree.
    gen.FlipFaces = true;
    MeshData flipped = gen.Build(Road(12));
    EXPECT_EQ(flipped.Normals[0], Vector3::Down());
    const auto& fx = flipped.SubMeshes[0].Indices;
    Vector3 a = flipped.Positions[fx[0]], b = flipped.Positions[fx[1]], c = flipped.Positions[fx[2]];
    EXPECT_EQ(Vector3::Cross(b - a, c - a).Normalized(), Vector3::Down());
}

TEST(SplineMeshGenerator, WallsGetComputedNormalsAndClipsJoin) {
    // A kerb: up the left wall, across, down the right wall, walls' normals from their edges.
    SplineMeshGenerator gen;
    gen.ScaleWithWidth = false;
    gen.Shape = {{{-1, 0}, {}, 0}, {{-1, 1}, {}, 0.3f}, {{1, 1}, {}, 0.7f}, {{1, 0}, {}, 1}};
    MeshData m = gen.Build(Road(4));
    // The top corners average a wall and the top; the bottoms face outwards.
    EXPECT_EQ(m.Normals[0], Vector3::Left());
    EXPECT_EQ(m.Normals[1], Vector3(-1, 1, 0).Normalized());
    EXPECT_EQ(m.Normals[3], Vector3::Right());

    // Two clipped halves meet on the same ring.
    gen.ClipTo = 0.5;
    MeshData first = gen.Build(Road(4));
    gen.ClipFrom = 0.5;
    gen.ClipTo = 1.0;
    MeshData second = gen.Build(Road(4));
    // A ring has four vertices here, one per shape point, so Count - 4 is the first vertex of the
    // last ring.
    EXPECT_EQ(first.Positions[first.VertexCount() - 4], second.Positions[0]);

    // One shape point spans no surface, so the result is an empty mesh.
    gen.Shape.resize(1);
    EXPECT_TRUE(gen.Build(Road(4)).Empty());
    EXPECT_TRUE(SplineMeshGenerator{}.Build(Spline{}).Empty());
}
