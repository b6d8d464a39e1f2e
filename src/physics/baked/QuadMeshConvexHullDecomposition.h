/// Pairs the right triangles of a quad mesh along their long edges into flat two-sided hulls, the
/// wall pieces of a composite shape.
#pragma once

#include "physics/hull/HalfEdgeMesh.h"

#include <optional>
#include <span>

namespace Engine {
class MeshData;
}

namespace Tandor {

class QuadMeshConvexHullDecomposition {
public:
    /// Nothing as soon as one quad fails to compile.
    static std::optional<std::vector<HalfEdgeMesh>> Perform(std::span<const Engine::Vector3> vertices,
                                                            std::span<const int> triangles);
    static std::optional<std::vector<HalfEdgeMesh>> Perform(const Engine::MeshData& mesh);
    /// k of the longest edge from corner k to corner k + 1; ties keep the lower k.
    static int FindRightAngleTriangleLongEdgeIndex(std::span<const Engine::Vector3, 3> triangleVertices);
    /// Both ends of edge 1 lie within the threshold of an end of edge 2, either way round.
    static bool CompareEdges(Engine::Vector3 edge1v1, Engine::Vector3 edge1v2, Engine::Vector3 edge2v1,
                             Engine::Vector3 edge2v2, float distanceThreshold);
    static std::vector<Engine::Vector3> BuildFaceOtherSide(std::span<const Engine::Vector3> faceVertices);
};

} // namespace Tandor
