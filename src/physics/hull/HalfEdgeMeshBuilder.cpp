/*
 * Turns polygons into linked half-edges and then into the flat hull. `AddMesh` feeds triangles to
 * `AddFace`, which finds or creates the corners, makes one half-edge per side, links the loop and
 * looks up the reverse edge to pair it. `Compile` renumbers the half-edges and translates every
 * link to the new numbers. `Valid` is never set back to true here, so after one bad face the
 * builder yields nothing.
 */
#include "physics/hull/HalfEdgeMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/MeshData.h"

namespace Tandor {

using Engine::Vector3;

// Searches linearly, so the cost of adding a corner grows with the number already stored.
int HalfEdgeMeshBuilder::TryFindVertexIndex(Vector3 position) const {
    for (size_t i = 0; i < Vertices.size(); ++i)
        if (Vertices[i].Position == position) return static_cast<int>(i);
    return -1;
}

int HalfEdgeMeshBuilder::GetOrCreateVertex(Vector3 position) {
    int index = TryFindVertexIndex(position);
    if (index >= 0) return index;
    // The -1 stays until `AddFace` links a half-edge to the corner; `Compile` refuses a corner
    // still holding it.
    Vertices.push_back({position, -1});
    return static_cast<int>(Vertices.size()) - 1;
}

void HalfEdgeMeshBuilder::AddMesh(const Engine::MeshData& mesh) {
    // Indices left over after the last full triple are ignored: seven indices give two triangles.
    for (const Engine::SubMesh& sub : mesh.SubMeshes)
        for (size_t i = 0; i + 2 < sub.Indices.size(); i += 3) {
            Vector3 corners[3];
            for (size_t k = 0; k < 3; ++k) {
                uint32_t index = sub.Indices[i + k];
                if (index >= mesh.Positions.size()) {
                    Engine::Log::Error("mesh triangle index out of range");
                    Valid = false;
                    return;
                }
                corners[k] = mesh.Positions[index];
            }
            AddFace(corners);
        }
}

void HalfEdgeMeshBuilder::AddFace(std::span<const Vector3> vertexPositions) {
    if (!Valid) return;
    const size_t n = vertexPositions.size();
    if (n < 3) {
        Valid = false;
        return;
    }
    std::vector<int> ids(n);
    for (size_t i = 0; i < n; ++i)
        ids[i] = GetOrCreateVertex(vertexPositions[i]);

    std::vector<int> halfEdges(n);
    for (size_t i = 0; i < n; ++i) {
        // The remainder closes the loop: corners 4, 7, 9 give the keys (4, 7), (7, 9) and (9, 4).
        EdgeId key{ids[i], ids[(i + 1) % n]};
        // The same directed edge twice means two faces run the same way along it, or more than two
        // faces meet there. Half-edges already added for this face stay unlinked, and `Valid`
        // keeps them from being compiled.
        if (mEdgeLookup.contains(key)) {
            Valid = false;
            return;
        }
        halfEdges[i] = static_cast<int>(Edges.size());
        mEdgeLookup.emplace(key, halfEdges[i]);
        Edges.push_back({key, {}});
    }

    const int face = static_cast<int>(Faces.size());
    Faces.push_back(
        {halfEdges[0], Plane::FromTriangle(vertexPositions[0], vertexPositions[1], vertexPositions[2])});

    // A second pass, because linking a half-edge needs the index of the one after it, which must
    // already exist.
    for (size_t i = 0; i < n; ++i) {
        const int h = halfEdges[i], g = halfEdges[(i + 1) % n];
        HalfEdge& he = Edges[static_cast<size_t>(h)].Edge;
        he.Face = face;
        he.Vertex = ids[i];
        Vertices[static_cast<size_t>(ids[i])].HalfEdge = h;
        he.Next = g;
        Edges[static_cast<size_t>(g)].Edge.Previous = h;
        // The reverse edge is found only if the neighbouring face came first, so the later face
        // writes both sides of the pair. Until then `Pair` stays -1.
        auto reverse = mEdgeLookup.find(EdgeId{ids[(i + 1) % n], ids[i]});
        if (reverse != mEdgeLookup.end()) {
            he.Pair = reverse->second;
            Edges[static_cast<size_t>(reverse->second)].Edge.Pair = h;
        }
    }
}

std::optional<HalfEdgeMesh> HalfEdgeMeshBuilder::Compile() const {
    if (!Valid) return std::nullopt;

    // Each half-edge followed by its twin, so twins land at 2k and 2k + 1 in a closed hull.
    std::vector<int> order;
    // `placed` maps a builder index to its compiled index, and `order` maps back. If half-edge 0
    // pairs with 5, the order starts 0, 5, 1, so 5 becomes 1 and 1 becomes 2.
    std::vector<int> placed(Edges.size(), -1);
    order.reserve(Edges.size());
    auto place = [&](int e) {
        placed[static_cast<size_t>(e)] = static_cast<int>(order.size());
        order.push_back(e);
    };
    for (size_t e = 0; e < Edges.size(); ++e) {
        if (placed[e] >= 0) continue;
        place(static_cast<int>(e));
        int pair = Edges[e].Edge.Pair;
        if (pair >= 0 && placed[static_cast<size_t>(pair)] < 0) place(pair);
    }
    // Passes -1 through, so an unpaired half-edge stays unpaired in the result.
    auto indexOf = [&](int builderEdge) {
        return builderEdge < 0 ? -1 : placed[static_cast<size_t>(builderEdge)];
    };

    std::vector<HalfEdgeMesh::Vertex> vertices;
    vertices.reserve(Vertices.size());
    // Corners and faces keep their order, so only half-edge indices need translating.
    for (const Vertex& v : Vertices) {
        int id = indexOf(v.HalfEdge);
        if (id < 0) {
            Engine::Log::Error("Vertex not attached to half edge");
            return std::nullopt;
        }
        vertices.push_back({v.Position, id});
    }

    std::vector<HalfEdgeMesh::HalfEdge> edges;
    edges.reserve(order.size());
    for (int e : order) {
        const HalfEdge& he = Edges[static_cast<size_t>(e)].Edge;
        int next = indexOf(he.Next), previous = indexOf(he.Previous);
        if (he.Face < 0 || he.Vertex < 0 || next < 0 || previous < 0) {
            Engine::Log::Error("Half edge missing connections");
            return std::nullopt;
        }
        Vector3 from = Vertices[static_cast<size_t>(he.Vertex)].Position;
        Vector3 to = Vertices[static_cast<size_t>(Edges[static_cast<size_t>(he.Next)].Edge.Vertex)].Position;
        edges.push_back({(to - from).Normalized(), he.Face, he.Vertex, next, previous, indexOf(he.Pair)});
    }

    std::vector<HalfEdgeMesh::Face> faces;
    faces.reserve(Faces.size());
    for (const Face& f : Faces) {
        int id = indexOf(f.HalfEdge);
        // A face without a half-edge still takes its slot, since half-edges refer to faces by
        // position.
        faces.push_back(id < 0 ? HalfEdgeMesh::Face{} : HalfEdgeMesh::Face{f.Plane, id});
    }
    return HalfEdgeMesh(std::move(vertices), std::move(edges), std::move(faces));
}

} // namespace Tandor
