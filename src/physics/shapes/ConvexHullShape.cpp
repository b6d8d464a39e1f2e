/*
 * Holds the behaviour common to shapes that build their own hull: bounds and drawing read the
 * optional hull, which RefreshConvexHull of the derived class fills.
 */
#include "physics/shapes/ConvexHullShape.h"

#include "physics/tools/DebugDraw.h"

namespace Tandor {

Engine::Bounds ConvexHullShape::LocalBounds() const {
    return mConvexHull ? mConvexHull->AABB : Engine::Bounds{};
}

Engine::Bounds ConvexHullShape::CalculateWorldBounds() const {
    // Returns before the transform, so a shape without a hull reports a zero box that does not
    // follow the object.
    if (!mConvexHull) return {};
    return ShapeTransform::Transform(GetTransform().LocalToWorldMatrix(), mConvexHull->AABB);
}

// A hull built before waking is kept. Settings changed after the hull exists need an explicit
// RefreshConvexHull.
void ConvexHullShape::Awake() {
    if (!mConvexHull) RefreshConvexHull();
}

void ConvexHullShape::OnDrawGizmosSelected() {
    CollisionShape::OnDrawGizmosSelected();
    DebugDrawWithGizmos();
}

void ConvexHullShape::DebugDrawWithGizmos() const {
    if (!mConvexHull) return;
    const Engine::Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    const HalfEdgeMesh& hull = *mConvexHull;
    // The two halves of an edge sit side by side in the list, so a step of two draws it once.
    // Writing the test as e + 1 also keeps an empty list from wrapping below zero.
    for (size_t e = 0; e + 1 < hull.Edges.size(); e += 2) {
        const auto& edge = hull.Edges[e];
        const auto& next = hull.Edges[static_cast<size_t>(edge.NextId)];
        DebugDraw::Line(m.MultiplyPoint3x4(hull.Vertices[static_cast<size_t>(edge.VertexId)].Position),
                        m.MultiplyPoint3x4(hull.Vertices[static_cast<size_t>(next.VertexId)].Position),
                        Engine::Color::White());
    }
    DebugDraw::WireSphere(m.MultiplyPoint3x4(hull.Center), 0.05f, Engine::Color::White());
}

} // namespace Tandor
