/*
 * Turns a triangle list into flat hulls by finding triangles that share their longest edge and
 * joining them into four-cornered faces. Each quad is added to a half-edge builder twice, once per
 * winding, and compiled into a hull. A triangle without a partner contributes nothing, so a list
 * with no pairs gives an empty result, not a missing one.
 */
#include "physics/baked/QuadMeshConvexHullDecomposition.h"

#include "engine/core/Log.h"
#include "engine/core/MeshData.h"
#include "physics/hull/HalfEdgeMeshBuilder.h"

namespace Tandor {

using Engine::Vector3;

// Corners (0,0,0), (1,0,0), (0,1,0) have squared edge lengths 1, 2, 1, so the result is 1: the
// edge from corner 1 to corner 2.
int QuadMeshConvexHullDecomposition::FindRightAngleTriangleLongEdgeIndex(std::span<const Vector3, 3> v) {
    int best = 0;
    float bestLength = -1;
    for (int k = 0; k < 3; ++k) {
        float length = (v[static_cast<size_t>((k + 1) % 3)] - v[static_cast<size_t>(k)]).SqrMagnitude();
        if (length > bestLength) {
            bestLength = length;
            best = k;
        }
    }
    return best;
}

bool QuadMeshConvexHullDecomposition::CompareEdges(Vector3 e1v1, Vector3 e1v2, Vector3 e2v1, Vector3 e2v2,
                                                   float threshold) {
    auto near = [threshold](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < threshold; };
    return (near(e1v1, e2v1) || near(e1v1, e2v2)) && (near(e1v2, e2v1) || near(e1v2, e2v2));
}

std::vector<Vector3> QuadMeshConvexHullDecomposition::BuildFaceOtherSide(std::span<const Vector3> face) {
    // Reversing the corner order flips the winding, so this face looks the opposite way and runs
    // along the shared edges in the other direction.
    return std::vector<Vector3>(face.rbegin(), face.rend());
}

std::optional<std::vector<HalfEdgeMesh>>
QuadMeshConvexHullDecomposition::Perform(std::span<const Vector3> vertices, std::span<const int> triangles) {
    // Rounds down to whole triangles: of 8 indices, the last 2 are ignored.
    const size_t count = triangles.size() / 3 * 3;
    for (size_t i = 0; i < count; ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            Engine::Log::Error("triangle index out of range");
            return std::nullopt;
        }
    auto corners = [&](size_t start) {
        return std::array<Vector3, 3>{vertices[static_cast<size_t>(triangles[start])],
                                      vertices[static_cast<size_t>(triangles[start + 1])],
                                      vertices[static_cast<size_t>(triangles[start + 2])]};
    };
    std::vector<HalfEdgeMesh> hulls;
    std::vector<bool> used(count / 3, false);
    for (size_t i = 0; i < count; i += 3) {
        if (used[i / 3]) continue;
        const auto A = corners(i);
        const int ea = FindRightAngleTriangleLongEdgeIndex(A);
        for (size_t j = 0; j < count; j += 3) {
            if (j == i) continue;
            const auto B = corners(j);
            const int eb = FindRightAngleTriangleLongEdgeIndex(B);
            if (!CompareEdges(A[static_cast<size_t>(ea)], A[static_cast<size_t>((ea + 1) % 3)],
                              B[static_cast<size_t>(eb)], B[static_cast<size_t>((eb + 1) % 3)], 0.01f))
                continue;
            // B's corner off the shared edge is inserted between the two ends of A's long edge,
            // which keeps A's winding. With A as (0,0,0), (1,0,0), (0,1,0), `ea` is 1, and a B
            // whose remaining corner is (1,1,0) gives (0,0,0), (1,0,0), (1,1,0), (0,1,0).
            std::vector<Vector3> quad;
            for (int k = 0; k <= ea; ++k)
                quad.push_back(A[static_cast<size_t>(k)]);
            quad.push_back(B[static_cast<size_t>((eb + 2) % 3)]);
            for (int k = ea + 1; k < 3; ++k)
                quad.push_back(A[static_cast<size_t>(k)]);
            HalfEdgeMeshBuilder builder;
            builder.AddFace(quad);
            builder.AddFace(BuildFaceOtherSide(quad));
            // Marking the partner keeps the outer loop from building the same quad again from its
            // side.
            used[j / 3] = true;
            auto hull = builder.Compile();
            if (!hull) return std::nullopt;
            hulls.push_back(std::move(*hull));
        }
    }
    return hulls;
}

} // namespace Tandor

namespace Tandor {

std::optional<std::vector<HalfEdgeMesh>>
QuadMeshConvexHullDecomposition::Perform(const Engine::MeshData& mesh) {
    // Sub-meshes are joined into one list, so triangles from different sub-meshes can pair up.
    std::vector<int> triangles;
    for (const Engine::SubMesh& sub : mesh.SubMeshes)
        for (uint32_t index : sub.Indices)
            triangles.push_back(static_cast<int>(index));
    return Perform(mesh.Positions, triangles);
}

} // namespace Tandor
