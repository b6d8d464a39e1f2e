/*
 * Serves constant lookup tables for a box and builds its corners from half extents. The tables are
 * function-local statics, built on the first call and handed out by reference. Faces and corners
 * share one numbering: the ids stored in a face index the array that CreateVertices fills, and
 * GetVerticies joins the two.
 */
#include "physics/geometry/AABB.h"

#include <stdexcept>

namespace Tandor {

using Engine::Vector3;

// Stops early when output is short, but does not check vertices, which must reach the largest id
// in the face, up to 7.
void AABB::Face::GetVerticies(std::span<const Vector3> vertices, std::span<Vector3> output) const {
    for (int i = 0; i < FaceVertexCount && i < static_cast<int>(output.size()); ++i)
        output[static_cast<size_t>(i)] = vertices[static_cast<size_t>(VertexIds[static_cast<size_t>(i)])];
}

const std::array<AABB::Edge, AABB::EdgeCount>& AABB::Edges() {
    using F = FaceNames;
    // The corner ids of this table do not follow the corner order of CreateVertices; the
    // box-triangle test reads it as it is.
    static const std::array<Edge, EdgeCount> sEdges{{
        {0, 1, F::Top, F::Left, {0, 0, 1}},
        {1, 2, F::Top, F::Front, {-1, 0, 0}},
        {2, 3, F::Top, F::Right, {0, 0, -1}},
        {3, 0, F::Top, F::Back, {1, 0, 0}},
        {4, 5, F::Back, F::Bottom, {-1, 0, 0}},
        {5, 6, F::Right, F::Bottom, {0, 0, 1}},
        {6, 7, F::Front, F::Bottom, {1, 0, 0}},
        {7, 4, F::Left, F::Bottom, {0, 0, -1}},
        {0, 4, F::Back, F::Left, {0, -1, 0}},
        {1, 7, F::Left, F::Front, {0, -1, 0}},
        {2, 6, F::Front, F::Right, {0, -1, 0}},
        {3, 5, F::Right, F::Back, {0, -1, 0}},
    }};
    return sEdges;
}

const std::array<std::array<int, 4>, 3>& AABB::EdgeIndiciesInDirection() {
    static const std::array<std::array<int, 4>, 3> sIndices{{{1, 3, 4, 6}, {8, 9, 10, 11}, {0, 2, 5, 7}}};
    return sIndices;
}

// Positions must match the FaceNames values, since GetFace indexes with them. Each corner loop
// runs counterclockwise seen from outside, so Cross(Normal, edge) points into the face, and the
// contact clipping relies on this. On the +z face, 0 to 1 runs along +x, and z cross x gives +y,
// towards corners 2 and 3.
const std::array<AABB::Face, AABB::FaceCount>& AABB::Faces() {
    static const std::array<Face, FaceCount> sFaces{{
        Face({-1, 0, 0}, {0, 3, 7, 4}),
        Face({0, 1, 0}, {2, 6, 7, 3}),
        Face({0, 0, 1}, {0, 1, 2, 3}),
        Face({1, 0, 0}, {1, 5, 6, 2}),
        Face({0, -1, 0}, {0, 4, 5, 1}),
        Face({0, 0, -1}, {7, 6, 5, 4}),
    }};
    return sFaces;
}

const std::array<Vector3, AABB::FaceCount>& AABB::Normals() {
    static const std::array<Vector3, FaceCount> sNormals = [] {
        std::array<Vector3, FaceCount> n;
        for (int i = 0; i < FaceCount; ++i)
            n[static_cast<size_t>(i)] = Faces()[static_cast<size_t>(i)].Normal;
        return n;
    }();
    return sNormals;
}

std::array<Vector3, AABB::VertexCount> AABB::CreateVertices(Vector3 h) {
    std::array<Vector3, VertexCount> v;
    CreateVertices(h, v);
    return v;
}

void AABB::CreateVertices(Vector3 h, std::span<Vector3> o) {
    if (o.size() < VertexCount) throw std::invalid_argument("AABB::CreateVertices needs room for 8 corners");
    o[0] = {-h.x, -h.y, h.z};
    o[1] = {h.x, -h.y, h.z};
    o[2] = {h.x, h.y, h.z};
    o[3] = {-h.x, h.y, h.z};
    o[4] = {-h.x, -h.y, -h.z};
    o[5] = {h.x, -h.y, -h.z};
    o[6] = {h.x, h.y, -h.z};
    o[7] = {-h.x, h.y, -h.z};
}

} // namespace Tandor
