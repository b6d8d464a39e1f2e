/// A convex polyhedron in half-edge index form: the stored shape of every box, chassis and wall
/// hull. Half-edges 2k and 2k + 1 are twins, so stepping by two visits each edge once.
#pragma once

#include "physics/geometry/Plane.h"

#include <string>
#include <vector>

namespace Tandor {

class HalfEdgeMesh {
public:
    /// Baked hulls may have faces of at most this many corners: the contact clipper's buffers
    /// are sized for quads against quads.
    static constexpr int MaxFaceCorners = 4;

    struct Vertex {
        Engine::Vector3 Position;
        int HalfEdgeId = -1; ///< A half-edge starting here: the one of the last face added through it.
        static void Describe(Engine::FieldTable<Vertex>& fields) {
            fields.Add("Position", &Vertex::Position);
            fields.Add("HalfEdgeId", &Vertex::HalfEdgeId);
        }
    };
    struct HalfEdge {
        Engine::Vector3 Direction; ///< Unit, from this half-edge's corner to the next one's.
        int FaceId = -1;
        int VertexId = -1; ///< Start corner.
        int NextId = -1;
        int PreviousId = -1;
        int PairId = -1; ///< -1 on an open boundary.
        static void Describe(Engine::FieldTable<HalfEdge>& fields) {
            fields.Add("Direction", &HalfEdge::Direction);
            fields.Add("FaceId", &HalfEdge::FaceId);
            fields.Add("VertexId", &HalfEdge::VertexId);
            fields.Add("NextId", &HalfEdge::NextId);
            fields.Add("PreviousId", &HalfEdge::PreviousId);
            fields.Add("PairId", &HalfEdge::PairId);
        }
    };
    struct Face {
        Tandor::Plane Plane; ///< Outward: made from the face's first three corners.
        int HalfEdgeId = 0;  ///< From the face's first corner to its second.
        Engine::Vector3 Normal() const { return Plane.Normal; }
        static void Describe(Engine::FieldTable<Face>& fields) {
            fields.Add("Plane", &Face::Plane);
            fields.Add("HalfEdgeId", &Face::HalfEdgeId);
        }
    };

    std::vector<Vertex> Vertices;
    std::vector<HalfEdge> Edges;
    std::vector<Face> Faces;
    Engine::Vector3 Center; ///< Mean of the corners.
    Engine::Bounds AABB;    ///< Around the corners.

    HalfEdgeMesh() = default;
    HalfEdgeMesh(std::vector<Vertex> vertices, std::vector<HalfEdge> edges, std::vector<Face> faces);

    /// The corner farthest along a local direction; the first wins ties; zero without corners.
    Engine::Vector3 CalculateSupport(Engine::Vector3 direction) const;

    /// Checks stored data before it is trusted: indices in range, face loops that close within
    /// `MaxFaceCorners` steps, consistent next/previous links, and twins at 2k and 2k + 1 when
    /// `requireClosed`. False with a reason in `error`.
    bool Validate(bool requireClosed, std::string& error) const;
    /// Recomputes `Center` and `AABB` from the corners (after loading).
    void RecalculateBounds();
    /// After loading: a hull that fails `Validate` (closed) is logged and emptied, and an empty
    /// hull takes part in no collision.
    void OnAfterDeserialize();
    bool Empty() const { return Faces.empty() || Vertices.empty(); }

    /// The stored form; the centre and box are recomputed on load.
    static void Describe(Engine::FieldTable<HalfEdgeMesh>& fields) {
        fields.Add("Vertices", &HalfEdgeMesh::Vertices);
        fields.Add("Edges", &HalfEdgeMesh::Edges);
        fields.Add("Faces", &HalfEdgeMesh::Faces);
    }
};

} // namespace Tandor
