/*
 * Lists the faces of each hull as quads and leaves the builder to weld repeated corners and pair
 * the edges. An empty result means the builder refused the faces.
 */
#include "physics/hull/HullShapes.h"

#include "physics/geometry/AABB.h"
#include "physics/hull/HalfEdgeMeshBuilder.h"

namespace Tandor {

using Engine::Vector3;

namespace {
void AddBoxFace(HalfEdgeMeshBuilder& builder, const std::array<Vector3, 8>& corners, const AABB::Face& face) {
    std::array<Vector3, 4> quad;
    face.GetVerticies(corners, quad);
    builder.AddFace(quad);
}
} // namespace

std::optional<HalfEdgeMesh> HullShapes::Box(Vector3 halfExtents) {
    HalfEdgeMeshBuilder builder;
    const auto corners = AABB::CreateVertices(halfExtents);
    for (const AABB::Face& face : AABB::Faces())
        AddBoxFace(builder, corners, face);
    return builder.Compile();
}

std::optional<HalfEdgeMesh> HullShapes::Chassis(Vector3 chassisSize, Engine::Vector2 roofSize, Vector3 c) {
    const Vector3 h = chassisSize * 0.5f;
    // The second roof size runs along z, not y.
    const float rx = roofSize.x * 0.5f, rz = roofSize.y * 0.5f;
    HalfEdgeMeshBuilder builder;
    const auto corners = AABB::CreateVertices(h);
    // Leaving out the top opens the box's four upper edges, which the slopes below close.
    for (int f = 0; f < AABB::FaceCount; ++f)
        if (static_cast<AABB::FaceNames>(f) != AABB::FaceNames::Top)
            AddBoxFace(builder, corners, AABB::Faces()[static_cast<size_t>(f)]);
    // `c` is measured from the centre of the lower box: with a chassis height of 1 the box ends at
    // y = 0.5, and the roof must lie above that.
    const Vector3 r0 = c + Vector3(rx, 0, rz), r1 = c + Vector3(rx, 0, -rz), r2 = c + Vector3(-rx, 0, -rz),
                  r3 = c + Vector3(-rx, 0, rz);
    // Shared edges must run opposite ways to pair: the roof goes from r0 to r1, the slope beside
    // it from r1 to r0.
    const Vector3 faces[5][4] = {
        {r0, r1, r2, r3},
        {{-h.x, h.y, h.z}, {h.x, h.y, h.z}, r0, r3},
        {{h.x, h.y, h.z}, {h.x, h.y, -h.z}, r1, r0},
        {{h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, r2, r1},
        {{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, r3, r2},
    };
    for (const auto& quad : faces)
        builder.AddFace(quad);
    return builder.Compile();
}

} // namespace Tandor
