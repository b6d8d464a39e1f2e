/*
 * Sweeps the cross-section along the clipped part of a spline, placing one ring of vertices at
 * each sample and joining neighbouring rings with quads of two triangles. Build settles the range
 * and the ring count first, and missing section normals are worked out once, before the sweep.
 * Vertices are written ring by ring, so point j of ring r has index r * width + j, and the index
 * loop depends on that order. The Describe functions register the settings by name in a field
 * table.
 */
#include "engine/core/SplineMeshGenerator.h"

#include "engine/core/fields/FieldTable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CrossSectionPoint::Describe(FieldTable<CrossSectionPoint>& fields) {
    fields.Add("Position", &CrossSectionPoint::Position);
    fields.Add("Normal", &CrossSectionPoint::Normal);
    fields.Add("U", &CrossSectionPoint::U);
}

void SplineMeshGenerator::Describe(FieldTable<SplineMeshGenerator>& fields) {
    fields.Add("Shape", &SplineMeshGenerator::Shape);
    fields.Add("ScaleWithWidth", &SplineMeshGenerator::ScaleWithWidth);
    fields.Add("SampleSpacing", &SplineMeshGenerator::SampleSpacing);
    fields.Add("UvScale", &SplineMeshGenerator::UvScale);
    fields.Add("UvOffset", &SplineMeshGenerator::UvOffset);
    fields.Add("ClipFrom", &SplineMeshGenerator::ClipFrom);
    fields.Add("ClipTo", &SplineMeshGenerator::ClipTo);
    fields.Add("Offset", &SplineMeshGenerator::Offset);
    fields.Add("FlipFaces", &SplineMeshGenerator::FlipFaces);
    fields.Add("UseSplineColors", &SplineMeshGenerator::UseSplineColors);
}

std::vector<CrossSectionPoint> SplineMeshGenerator::FlatStrip() {
    return {{{-0.5f, 0}, {0, 1}, 0.0f}, {{0.5f, 0}, {0, 1}, 1.0f}};
}

namespace {
// A zero normal becomes the average of the left-hand perpendiculars of the edges beside it.
std::vector<Vector2> SectionNormals(const std::vector<CrossSectionPoint>& shape) {
    size_t n = shape.size();
    std::vector<Vector2> normals(n);
    auto edgeNormal = [&](size_t a, size_t b) {
        // Turning the edge a quarter turn to the left gives its facing: an edge along (1, 0) gives
        // (0, 1), so a floor drawn from left to right faces up.
        Vector2 e = shape[b].Position - shape[a].Position;
        return Vector2{-e.y, e.x}.Normalized();
    };
    for (size_t i = 0; i < n; ++i) {
        if (shape[i].Normal.SqrMagnitude() > 0) {
            normals[i] = shape[i].Normal.Normalized();
            continue;
        }
        Vector2 sum;
        // An end point has a single edge to draw on. At a corner between edges (1, 0) and (0, 1)
        // the normals (0, 1) and (-1, 0) add up to (-1, 1), which is then normalised.
        if (i > 0) sum += edgeNormal(i - 1, i);
        if (i + 1 < n) sum += edgeNormal(i, i + 1);
        // Edges that double back on each other cancel out to zero; up is used then.
        normals[i] = sum.SqrMagnitude() > 0 ? sum.Normalized() : Vector2{0, 1};
    }
    return normals;
}
} // namespace

MeshData SplineMeshGenerator::Build(const Spline& spline) const {
    MeshData mesh;
    size_t width = Shape.size();
    // Ordering the two ends first means that a clip from 0.8 to 0.2 builds the same mesh as one
    // from 0.2 to 0.8.
    double from = std::clamp(std::fmin(ClipFrom, ClipTo), 0.0, 1.0);
    double to = std::clamp(std::fmax(ClipFrom, ClipTo), 0.0, 1.0);
    float length = spline.CalculateLength(from, to);
    // Written as a negated test so that a NaN length also returns the empty mesh.
    if (width < 2 || !(length > 0.0f)) return mesh;

    // The floor keeps the division below away from zero; a NaN spacing fails the comparison and
    // lands on the floor too.
    float spacing = SampleSpacing > 1e-3f ? SampleSpacing : 1e-3f;
    // Rounding up keeps the rings no further apart than the spacing: length 10 at spacing 4 gives
    // 3 gaps, so 4 rings about 3.33 apart.
    int rings = std::max(2, static_cast<int>(std::ceil(length / spacing)) + 1);
    std::vector<Vector2> sectionNormals = SectionNormals(Shape);
    float flip = FlipFaces ? -1.0f : 1.0f;

    size_t vertices = static_cast<size_t>(rings) * width;
    mesh.Positions.reserve(vertices);
    mesh.Normals.reserve(vertices);
    mesh.Uv0.reserve(vertices);
    mesh.Uv1.reserve(vertices);
    if (UseSplineColors) mesh.Colors.reserve(vertices);

    for (int r = 0; r < rings; ++r) {
        // Rings land on exact percents at both ends, so clipped pieces join without a gap.
        double percent = r == rings - 1 ? to : from + (to - from) * (static_cast<double>(r) / (rings - 1));
        SplineSample s = spline.Evaluate(percent);
        float along = length * static_cast<float>(r) / static_cast<float>(rings - 1);
        float scaleX = ScaleWithWidth ? s.Width : 1.0f;
        Vector3 centre = s.Position + s.Right * Offset.x + s.Normal * Offset.y + s.Direction * Offset.z;
        for (size_t j = 0; j < width; ++j) {
            const CrossSectionPoint& c = Shape[j];
            mesh.Positions.push_back(centre + s.Right * (c.Position.x * scaleX) + s.Normal * c.Position.y);
            // Stretching x by the width squeezes normals the other way.
            Vector2 n = sectionNormals[j];
            // A width of 0 leaves the normal as it is instead of dividing by zero. With width 4,
            // (0.6, 0.8) becomes (0.15, 0.8) before it is normalised.
            float nx = scaleX != 0.0f ? n.x / scaleX : n.x;
            // The sign must follow the same flag as the triangle winding below, or lighting and
            // facing would disagree.
            mesh.Normals.push_back((s.Right * nx + s.Normal * n.y).Normalized() * flip);
            mesh.Uv0.push_back({c.U * UvScale.x + UvOffset.x, along * UvScale.y + UvOffset.y});
            mesh.Uv1.push_back({c.U, static_cast<float>(percent)});
            if (UseSplineColors) mesh.Colors.push_back(s.Color);
        }
    }

    std::vector<uint32_t>& indices = mesh.SubMeshes.emplace_back().Indices;
    indices.reserve(static_cast<size_t>(rings - 1) * (width - 1) * 6);
    for (int r = 0; r + 1 < rings; ++r) {
        for (size_t j = 0; j + 1 < width; ++j) {
            // The quad's corners: a and d lie on ring r, b and c on the next ring, with c and d
            // one point further across.
            auto a = static_cast<uint32_t>(r * width + j), b = static_cast<uint32_t>((r + 1) * width + j);
            uint32_t c = b + 1, d = a + 1;
            // Both orders split the quad along a–c; only the winding is reversed.
            if (FlipFaces)
                indices.insert(indices.end(), {a, c, b, a, d, c});
            else
                indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace Engine
