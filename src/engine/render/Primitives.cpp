/*
 * Builds each shape out of separate triangles: the public functions work out corner points and
 * hand them to FlatTriangle or FlatQuad, which append to sub-mesh 0 of a fresh MeshData. Winding
 * decides which way a face looks, so the order of corners in each call matters. Bounds are
 * recalculated last, once all vertices are in.
 */
#include "engine/render/Primitives.h"

namespace Engine::Primitives {

namespace {

/// Adds a flat triangle; the winding gives the face normal, cross(b − a, c − a).
void FlatTriangle(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Color color, Vector2 ua = {}, Vector2 ub = {},
                  Vector2 uc = {}) {
    // One normal goes to all three vertices, which is why faces cannot share corners. Swapping two
    // corners would flip the normal along with the winding.
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    uint32_t i0 = m.AddVertex(a, n, ua, color);
    uint32_t i1 = m.AddVertex(b, n, ub, color);
    uint32_t i2 = m.AddVertex(c, n, uc, color);
    m.AddTriangle(0, i0, i1, i2);
}

// Splits the quad along a–c, so the four points need to lie in one plane to shade as one face. It
// adds six vertices; v runs from 0 at b to 1 at a.
void FlatQuad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    // a b c d go round the quad; front is the side of cross(b − a, c − a).
    FlatTriangle(m, a, b, c, color, {0, 1}, {0, 0}, {1, 0});
    FlatTriangle(m, a, c, d, color, {0, 1}, {1, 0}, {1, 1});
}

} // namespace

MeshData Box(Vector3 size, Color color) {
    MeshData m;
    Vector3 h = size * 0.5f;
    // Indices 0–3 go round the −z side and 4–7 repeat them at +z, so p[k + 4] lies straight across
    // from p[k].
    Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                    {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    FlatQuad(m, p[0], p[3], p[2], p[1], color); // −z
    FlatQuad(m, p[5], p[6], p[7], p[4], color); // +z
    FlatQuad(m, p[4], p[7], p[3], p[0], color); // −x
    FlatQuad(m, p[1], p[2], p[6], p[5], color); // +x
    FlatQuad(m, p[3], p[7], p[6], p[2], color); // +y
    FlatQuad(m, p[4], p[0], p[1], p[5], color); // −y
    m.RecalculateBounds();
    return m;
}

MeshData Plane(float size, int cells, Color color) {
    MeshData m;
    // At least one cell, as the step below divides by this count.
    cells = std::max(1, cells);
    float step = size / float(cells), o = -size * 0.5f;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            float x0 = o + x * step, x1 = x0 + step, z0 = o + z * step, z1 = z0 + step;
            FlatQuad(m, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, color);
        }
    m.RecalculateBounds();
    return m;
}

MeshData Cone(float radius, float height, int sides, Color color) {
    MeshData m;
    sides = std::max(3, sides);
    Vector3 tip(0, height, 0);
    for (int k = 0; k < sides; ++k) {
        // The last side ends at k + 1 = sides, a full turn, which closes the ring on the first
        // corner.
        float a0 = 2 * Mathf::PI * k / sides, a1 = 2 * Mathf::PI * (k + 1) / sides;
        Vector3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius),
            p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        FlatTriangle(m, p0, tip, p1, color);
        FlatTriangle(m, p0, p1, Vector3::Zero(), color);
    }
    m.RecalculateBounds();
    return m;
}

MeshData Cylinder(float radius, float height, int sides, Color color) {
    MeshData m;
    sides = std::max(3, sides);
    Vector3 top(0, height, 0);
    for (int k = 0; k < sides; ++k) {
        float a0 = 2 * Mathf::PI * k / sides, a1 = 2 * Mathf::PI * (k + 1) / sides;
        Vector3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius),
            p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        FlatQuad(m, p0, p0 + top, p1 + top, p1, color);
        // The top cap winds the other way round from the base below, so that one faces +y and the
        // other −y.
        FlatTriangle(m, p0 + top, top, p1 + top, color);
        FlatTriangle(m, p0, p1, Vector3::Zero(), color);
    }
    m.RecalculateBounds();
    return m;
}

MeshData Sphere(float radius, int bands, Color color) {
    MeshData m;
    bands = std::max(3, bands);
    int around = bands * 2;
    // lat runs from 0 at the +y pole to bands at the −y pole, and lon goes round the y axis. With
    // 4 bands there are 8 steps around, so both steps are 45°.
    auto point = [&](int lat, int lon) {
        float t = Mathf::PI * lat / bands, p = 2 * Mathf::PI * lon / around;
        return Vector3(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)) * radius;
    };
    for (int lat = 0; lat < bands; ++lat)
        for (int lon = 0; lon < around; ++lon) {
            Vector3 a = point(lat, lon), b = point(lat, lon + 1), c = point(lat + 1, lon + 1),
                    d = point(lat + 1, lon);
            // In the first band a and b are both the top pole, so this triangle would have no area
            // and no normal. In the last band c and d meet at the bottom pole, and the other
            // triangle is left out instead.
            if (lat > 0) FlatTriangle(m, a, b, d, color);
            if (lat < bands - 1) FlatTriangle(m, b, c, d, color);
        }
    m.RecalculateBounds();
    return m;
}

MeshData Quad(float width, float height, Color color) {
    MeshData m;
    float w = width * 0.5f, h = height * 0.5f;
    FlatQuad(m, {-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, color);
    m.RecalculateBounds();
    return m;
}

} // namespace Engine::Primitives
