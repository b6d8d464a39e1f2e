/// Builds a `HalfEdgeMesh` from polygons: welds equal corners, links each face's loop, pairs
/// opposite half-edges and compiles the flat index form. Used in tools and once per car, never
/// inside a step.
#pragma once

#include "physics/hull/HalfEdgeMesh.h"

#include <optional>
#include <span>
#include <unordered_map>

namespace Engine {
class MeshData;
}

namespace Tandor {

class HalfEdgeMeshBuilder {
public:
    struct Vertex {
        Engine::Vector3 Position;
        int HalfEdge = -1; ///< The last half-edge made that starts here.
    };
    struct HalfEdge {
        int Face = -1;
        int Vertex = -1; ///< Start corner.
        int Next = -1;
        int Previous = -1;
        int Pair = -1;
    };
    struct Face {
        int HalfEdge = -1;
        Tandor::Plane Plane;
    };
    /// A directed edge by its start and end corners.
    struct EdgeId {
        int Vertex1Id = 0;
        int Vertex2Id = 0;
        bool operator==(const EdgeId&) const = default;
    };
    struct EdgeEntry {
        EdgeId Id;
        HalfEdge Edge;
    };

    std::vector<Vertex> Vertices;
    /// One entry per directed edge, in insertion order, which fixes the compiled edge order.
    std::vector<EdgeEntry> Edges;
    std::vector<Face> Faces;
    /// False once a directed edge was given twice (or a face had fewer than three corners); an
    /// invalid builder ignores further faces and compiles to nothing.
    bool Valid = true;

    /// One polygon, corners in loop order; neighbouring faces must run opposite ways along a
    /// shared edge.
    void AddFace(std::span<const Engine::Vector3> vertexPositions);
    /// Every triangle of the mesh's sub-meshes, in order.
    void AddMesh(const Engine::MeshData& mesh);
    int GetOrCreateVertex(Engine::Vector3 position);
    /// The first corner within the weld distance (squared distance below 9.9999994e-11); -1 when none.
    int TryFindVertexIndex(Engine::Vector3 position) const;
    std::optional<HalfEdgeMesh> Compile() const;

private:
    struct EdgeIdHash {
        size_t operator()(const EdgeId& e) const {
            return std::hash<long long>()((static_cast<long long>(e.Vertex1Id) << 32) ^
                                          static_cast<unsigned>(e.Vertex2Id));
        }
    };
    std::unordered_map<EdgeId, int, EdgeIdHash> mEdgeLookup;
};

} // namespace Tandor
