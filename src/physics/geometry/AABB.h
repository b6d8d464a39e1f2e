/// The fixed topology of a box: its corners, edges and faces by index, shared by the box hulls
/// and the box-triangle test.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <span>

namespace Tandor {

class AABB {
public:
    static constexpr int VertexCount = 8;
    static constexpr int EdgeCount = 12;
    static constexpr int FaceCount = 6;
    static constexpr int FaceVertexCount = 4;
    static constexpr int FaceEdgeCount = 4;

    /// Note that `Right` lies on the negative x side and `Left` on the positive one.
    enum class FaceNames { Right = 0, Top = 1, Front = 2, Left = 3, Bottom = 4, Back = 5 };

    struct Edge {
        int Vertex1Id = 0;
        int Vertex2Id = 0;
        FaceNames Face1 = FaceNames::Right;
        FaceNames Face2 = FaceNames::Right;
        Engine::Vector3 Direction;
    };

    struct Face {
        Engine::Vector3 Normal; ///< Unit, outward.
        std::array<int, FaceVertexCount> VertexIds{};
        Face() = default;
        Face(Engine::Vector3 normal, std::array<int, FaceVertexCount> vertexIds)
            : Normal(normal.Normalized()), VertexIds(vertexIds) {}
        int VertexCount() const { return FaceVertexCount; }
        /// output[i] = vertices[VertexIds[i]]; output must hold four points.
        void GetVerticies(std::span<const Engine::Vector3> vertices, std::span<Engine::Vector3> output) const;
    };

    static const std::array<Edge, EdgeCount>& Edges();
    /// Edge indices along x, y and z.
    static const std::array<std::array<int, 4>, 3>& EdgeIndiciesInDirection();
    static const std::array<Face, FaceCount>& Faces();
    static const std::array<Engine::Vector3, FaceCount>& Normals();

    static std::array<Engine::Vector3, VertexCount> CreateVertices(Engine::Vector3 halfExtents);
    /// Writes the eight corners; output must hold at least eight.
    static void CreateVertices(Engine::Vector3 halfExtents, std::span<Engine::Vector3> output);
    static const Face& GetFace(FaceNames faceName) { return Faces()[static_cast<int>(faceName)]; }
};

} // namespace Tandor
