/*
 * Derives a hull's centre and box from its corners, answers support queries over the same corners
 * and checks the index links. Construction from arrays computes the bounds but validates nothing;
 * the load hook validates first, as a closed hull, and swaps a failing one for an empty hull. The
 * bounds are a cache, so code that changes `Vertices` must call `RecalculateBounds` afterwards.
 */
#include "physics/hull/HalfEdgeMesh.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Tandor {

using Engine::Vector3;

HalfEdgeMesh::HalfEdgeMesh(std::vector<Vertex> vertices, std::vector<HalfEdge> edges, std::vector<Face> faces)
    : Vertices(std::move(vertices)), Edges(std::move(edges)), Faces(std::move(faces)) {
    RecalculateBounds();
}

void HalfEdgeMesh::OnAfterDeserialize() {
    std::string error;
    if (!Validate(true, error)) {
        Engine::Log::Error(fmt::format("hull refused: {}", error));
        *this = HalfEdgeMesh();
    }
    RecalculateBounds();
}

void HalfEdgeMesh::RecalculateBounds() {
    Center = {};
    AABB = {};
    // Without corners there is no first corner to start from and the mean would divide by zero, so
    // both results stay zero.
    if (Vertices.empty()) return;
    Vector3 lo = Vertices[0].Position, hi = lo, sum;
    for (const Vertex& v : Vertices) {
        lo = Vector3::Min(lo, v.Position);
        hi = Vector3::Max(hi, v.Position);
        sum += v.Position;
    }
    AABB = Engine::Bounds::FromMinMax(lo, hi);
    // Every corner weighs the same, so a side with more corners pulls this point towards it, away
    // from the middle of the box.
    Center = sum / static_cast<float>(Vertices.size());
}

// A plain scan of all corners. The direction need not be unit length, since a positive scale does
// not change which dot product is largest.
Vector3 HalfEdgeMesh::CalculateSupport(Vector3 direction) const {
    if (Vertices.empty()) return {};
    size_t best = 0;
    float bestDot = Vector3::Dot(direction, Vertices[0].Position);
    for (size_t i = 1; i < Vertices.size(); ++i) {
        float d = Vector3::Dot(direction, Vertices[i].Position);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return Vertices[best].Position;
}

// An empty hull passes, because none of the loops run. Only links are examined, not convexity,
// planes or directions.
bool HalfEdgeMesh::Validate(bool requireClosed, std::string& error) const {
    const int vertexCount = static_cast<int>(Vertices.size());
    const int edgeCount = static_cast<int>(Edges.size());
    const int faceCount = static_cast<int>(Faces.size());
    auto inRange = [](int i, int n) { return i >= 0 && i < n; };
    for (int i = 0; i < vertexCount; ++i)
        if (!inRange(Vertices[static_cast<size_t>(i)].HalfEdgeId, edgeCount)) {
            error = fmt::format("corner {} has no half-edge", i);
            return false;
        }
    for (int i = 0; i < edgeCount; ++i) {
        const HalfEdge& e = Edges[static_cast<size_t>(i)];
        // These ranges must hold before `NextId` and `PairId` are used as indices just below.
        if (!inRange(e.FaceId, faceCount) || !inRange(e.VertexId, vertexCount) ||
            !inRange(e.NextId, edgeCount) || !inRange(e.PreviousId, edgeCount) ||
            (e.PairId != -1 && !inRange(e.PairId, edgeCount))) {
            error = fmt::format("half-edge {} has an index out of range", i);
            return false;
        }
        if (Edges[static_cast<size_t>(e.NextId)].PreviousId != i) {
            error = fmt::format("half-edge {} is not the previous of its next", i);
            return false;
        }
        if (e.PairId != -1 && Edges[static_cast<size_t>(e.PairId)].PairId != i) {
            error = fmt::format("half-edge {} and its pair disagree", i);
            return false;
        }
        // `i ^ 1` flips the lowest bit, so 6 expects 7 and 7 expects 6. An open boundary's -1
        // never matches, so it fails here too.
        if (requireClosed && e.PairId != (i ^ 1)) {
            error = fmt::format("half-edge {} is not stored beside its twin", i);
            return false;
        }
    }
    for (int f = 0; f < faceCount; ++f) {
        const int start = Faces[static_cast<size_t>(f)].HalfEdgeId;
        if (!inRange(start, edgeCount)) {
            error = fmt::format("face {} has no half-edge", f);
            return false;
        }
        int e = start, corners = 0;
        do {
            if (Edges[static_cast<size_t>(e)].FaceId != f) {
                error = fmt::format("face {} loop runs into another face", f);
                return false;
            }
            // The count also bounds the walk: with a limit of 4, reaching a fifth corner ends it.
            if (++corners > MaxFaceCorners) {
                error = fmt::format("face {} has more than {} corners or does not close", f, MaxFaceCorners);
                return false;
            }
            e = Edges[static_cast<size_t>(e)].NextId;
        } while (e != start);
        // One or two half-edges can link to each other consistently, yet they enclose no area.
        if (corners < 3) {
            error = fmt::format("face {} has fewer than 3 corners", f);
            return false;
        }
    }
    return true;
}

} // namespace Tandor
