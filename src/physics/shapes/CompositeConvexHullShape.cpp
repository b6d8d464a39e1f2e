/*
 * Answers box, overlap and face queries for a wall of hulls by forwarding them to the shared baked
 * hierarchy, moving boxes between local and world space on the way. The shape itself holds just
 * the handle and a drawing filter, so without data the queries fall back to a zero box, 0 or
 * false.
 */
#include "physics/shapes/CompositeConvexHullShape.h"

#include "physics/tools/DebugDraw.h"
#include "physics/tools/TrackDebug.h"

namespace Tandor {

Engine::Bounds CompositeConvexHullShape::LocalBounds() const {
    // Node 0 is the root, whose box stands for the whole wall; a root slot that is not in use
    // counts as no data.
    if (!BVH || BVH->Nodes.empty() || !BVH->Nodes[0].Exists) return {};
    return BVH->Nodes[0].AABB;
}

Engine::Bounds CompositeConvexHullShape::CalculateWorldBounds() const {
    return ShapeTransform::Transform(GetTransform().LocalToWorldMatrix(), LocalBounds());
}

int CompositeConvexHullShape::FindOverlapping(const Engine::Bounds& worldAABB,
                                              ConvexHullBVH::ProcessConvexHullCallback callback) {
    if (!callback || !BVH) return 0;
    // The hulls are baked in local space, so the one query box is moved to them rather than each
    // hull to the world.
    return BVH->FindOverlapping(ShapeTransform::Transform(GetTransform().WorldToLocalMatrix(), worldAABB),
                                callback);
}

bool CompositeConvexHullShape::IsInternalFace(int convexHullId, int faceId) const {
    // Missing data, a missing face list or a hull id outside it makes the face count as an outer
    // one.
    if (!BVH || !BVH->InternalFaces || convexHullId < 0 ||
        static_cast<size_t>(convexHullId) >= BVH->InternalFaces->size())
        return false;
    return (*BVH->InternalFaces)[static_cast<size_t>(convexHullId)].Contains(faceId);
}

void CompositeConvexHullShape::OnDrawGizmosSelected() {
    if (TrackDebug::DisplayTrackCollision && BVH) {
        const Engine::Matrix4x4& m = GetTransform().LocalToWorldMatrix();
        static constexpr Engine::Color sFaceColours[] = {Engine::Color::Red(), Engine::Color::Green(),
                                                         Engine::Color::Blue()};
        for (size_t h = 0; h < BVH->ConvexHulls.size(); ++h) {
            // With DebugDrawId 2 only the third hull is drawn; an id past the end draws no hull.
            if (DebugDrawId != -1 && static_cast<int>(h) != DebugDrawId) continue;
            const HalfEdgeMesh& hull = BVH->ConvexHulls[h];
            for (size_t f = 0; f < hull.Faces.size(); ++f) {
                if (IsInternalFace(static_cast<int>(h), static_cast<int>(f))) continue;
                Engine::Vector3 sum;
                int corners = 0;
                const int start = hull.Faces[f].HalfEdgeId;
                int e = start;
                // Walks the face's loop of half-edges through NextId until it is back at the
                // start. The corner cap ends the walk if the links never return there, and the
                // body runs at least once, so the division by the corner count below never sees
                // zero.
                do {
                    const auto& edge = hull.Edges[static_cast<size_t>(e)];
                    Engine::Vector3 a = hull.Vertices[static_cast<size_t>(edge.VertexId)].Position;
                    Engine::Vector3 b =
                        hull.Vertices[static_cast<size_t>(
                                          hull.Edges[static_cast<size_t>(edge.NextId)].VertexId)]
                            .Position;
                    DebugDraw::Line(m.MultiplyPoint3x4(a), m.MultiplyPoint3x4(b), Engine::Color::White());
                    sum += a;
                    ++corners;
                    e = edge.NextId;
                } while (e != start && corners < HalfEdgeMesh::MaxFaceCorners);
                // The mean is taken in local space and then transformed; the normal is normalised
                // after its transform, so object scale does not change the length of the tick.
                Engine::Vector3 centre = m.MultiplyPoint3x4(sum / static_cast<float>(corners));
                // Colours cycle for hulls with more than the two faces of a wall quad.
                DebugDraw::Line(centre, centre + m.MultiplyVector(hull.Faces[f].Normal()).Normalized(),
                                sFaceColours[f % 3]);
            }
        }
    }
    CollisionShape::OnDrawGizmosSelected();
}

} // namespace Tandor
