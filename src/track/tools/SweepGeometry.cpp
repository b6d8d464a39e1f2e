/*
 * Samples a road spline into rings, each a position with its own right, up and forward axes, and
 * stretches flat-shaded quads between neighbouring rings. Rings comes first; Strip and Profile
 * then take its result and place cross-section points with At, so x runs across the road and y
 * along its up axis. A span is the gap between ring i and ring i + 1, and the colour callback
 * receives that i. Box and Cone need no rings. Geometry is appended to the caller's mesh, and no
 * state is kept between calls.
 */
#include "track/tools/SweepGeometry.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Color;
using Engine::MeshData;
using Engine::Vector3;

// The length is divided into equal spans, rounded up so that none exceeds the spacing: length 10
// at spacing 4 gives 3 spans, hence 4 rings about 3.33 apart. Spacing under 0.5 counts as 0.5,
// which also keeps zero out of the division. A zero-length spline still yields one span and two
// rings.
std::vector<SweepRing> SweepGeometry::Rings(const Engine::Spline& spline, float spacing) {
    const float length = spline.Length();
    const int count = std::max(1, static_cast<int>(std::ceil(length / std::max(spacing, 0.5f))));
    std::vector<SweepRing> rings;
    rings.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const double percent = static_cast<double>(i) / count;
        const Engine::SplineSample s = spline.Evaluate(percent);
        rings.push_back(
            {s.Position, s.Right, s.Normal, s.Direction, s.Width, length * static_cast<float>(percent)});
    }
    return rings;
}

void SweepGeometry::Quad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    // A quad may collapse to a triangle. When a and b coincide the first cross product is zero, so
    // the other triangle supplies the normal; with no area in either, nothing is added.
    if (n == Vector3::Zero()) n = Vector3::Cross(c - a, d - a).Normalized();
    if (n == Vector3::Zero()) return;
    const uint32_t i0 = mesh.AddVertex(a, n, {}, color);
    const uint32_t i1 = mesh.AddVertex(b, n, {}, color);
    const uint32_t i2 = mesh.AddVertex(c, n, {}, color);
    const uint32_t i3 = mesh.AddVertex(d, n, {}, color);
    mesh.AddTriangle(0, i0, i1, i2);
    mesh.AddTriangle(0, i0, i2, i3);
}

// With relativeToWidth, x0 and x1 are fractions of each ring's own width, so the strip follows a
// road that widens: -0.5 on a ring 20 wide is x = -10. The height y is not scaled. Fewer than two
// rings add nothing.
void SweepGeometry::Strip(MeshData& mesh, const std::vector<SweepRing>& rings, float x0, float x1, float y,
                          const SpanColor& color, bool relativeToWidth) {
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const SweepRing& r0 = rings[i];
        const SweepRing& r1 = rings[i + 1];
        auto x = [&](const SweepRing& r, float v) { return relativeToWidth ? v * r.Width : v; };
        // Walking from left to right with the road running away gives an upward front face.
        Quad(mesh, At(r0, x(r0, x0), y), At(r1, x(r1, x0), y), At(r1, x(r1, x1), y), At(r0, x(r0, x1), y),
             color(static_cast<int>(i)));
    }
}

namespace {
/// A quad whose front faces along `outward`, whichever order its corners came in.
void QuadFacing(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, Color color) {
    // Reversing the corner order reverses the normal that Quad computes.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0)
        SweepGeometry::Quad(mesh, d, c, b, a, color);
    else
        SweepGeometry::Quad(mesh, a, b, c, d, color);
}
} // namespace

void SweepGeometry::Profile(MeshData& mesh, const std::vector<SweepRing>& rings,
                            const std::vector<Engine::Vector2>& loop, float side, const SpanColor& color,
                            bool capEnds) {
    auto at = [&](const SweepRing& r, Engine::Vector2 p) { return At(r, p.x + side * r.Width * 0.5f, p.y); };
    Engine::Vector2 centre;
    // The average of the corners serves as the inside point from which each edge's outward side is
    // judged.
    for (Engine::Vector2 p : loop)
        centre = centre + p * (1.0f / static_cast<float>(loop.size()));
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const Color c = color(static_cast<int>(i));
        for (size_t k = 0; k < loop.size(); ++k) {
            const Engine::Vector2 p = loop[k], q = loop[(k + 1) % loop.size()];
            // The direction from the centre to the edge's midpoint stands in for the edge normal,
            // which holds for a convex loop. For corners (0,0), (2,0), (2,1), (0,1) the centre is
            // (1, 0.5), and the edge at x = 2 gives (1, 0), that is, the ring's Right.
            const Engine::Vector2 mid = (p + q) * 0.5f - centre;
            const Vector3 outward = rings[i].Right * mid.x + rings[i].Up * mid.y;
            QuadFacing(mesh, at(rings[i], q), at(rings[i + 1], q), at(rings[i + 1], p), at(rings[i], p),
                       outward, c);
        }
    }
    // A cap is a single quad, so loops with other than four corners stay open even when caps are
    // asked for.
    if (!capEnds || loop.size() != 4 || rings.size() < 2) return;
    const SweepRing& first = rings.front();
    const SweepRing& last = rings.back();
    QuadFacing(mesh, at(first, loop[0]), at(first, loop[1]), at(first, loop[2]), at(first, loop[3]),
               first.Forward * -1.0f, color(0));
    QuadFacing(mesh, at(last, loop[0]), at(last, loop[1]), at(last, loop[2]), at(last, loop[3]), last.Forward,
               color(static_cast<int>(rings.size()) - 2));
}

// Corners run from -1 to 1 times the half size, so the box is centred on the matrix's origin. Quad
// takes its normals from the transformed corners, so a mirroring matrix would turn the faces
// inward.
void SweepGeometry::Box(MeshData& mesh, const Engine::Matrix4x4& m, Vector3 size, Color color) {
    const Vector3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return m.MultiplyPoint3x4({x * h.x, y * h.y, z * h.z}); };
    Quad(mesh, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color);     // top
    Quad(mesh, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color); // bottom
    Quad(mesh, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), color); // back
    Quad(mesh, p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), color);     // front
    Quad(mesh, p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), color); // left
    Quad(mesh, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color);     // right
}

// Only the sloping sides are made, with no disc under them. The turn is in radians: with 4 sides,
// 0 puts the base corners on the x and z axes, and about 0.785 makes the base edges parallel to
// them.
void SweepGeometry::Cone(MeshData& mesh, Vector3 base, float radius, float height, int sides, Color color,
                         float turn) {
    const Vector3 tip = base + Vector3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = turn + 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 p0 = base + Vector3(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        const Vector3 p1 = base + Vector3(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        Vector3 n = Vector3::Cross(p0 - tip, p1 - tip).Normalized();
        // Keep the front face outward whichever way the angles run.
        const bool flip = Vector3::Dot(n, (p0 + p1) * 0.5f - base) < 0;
        if (flip) n = n * -1.0f;
        const uint32_t a = mesh.AddVertex(tip, n, {}, color);
        const uint32_t b = mesh.AddVertex(flip ? p0 : p1, n, {}, color);
        const uint32_t c = mesh.AddVertex(flip ? p1 : p0, n, {}, color);
        mesh.AddTriangle(0, a, b, c);
    }
}

} // namespace Tandor
