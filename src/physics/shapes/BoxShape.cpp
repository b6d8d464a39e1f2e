/*
 * Takes a box's bounds from its hull, and builds and draws the box at unit size.
 */
#include "physics/shapes/BoxShape.h"

#include "physics/hull/HullShapes.h"
#include "physics/tools/DebugDraw.h"

namespace Tandor {

Engine::Bounds BoxShape::LocalBounds() const {
    return ConvexHull ? ConvexHull->AABB : Engine::Bounds{};
}

Engine::Bounds BoxShape::CalculateWorldBounds() const {
    return ShapeTransform::Transform(GetTransform().LocalToWorldMatrix(), LocalBounds());
}

void BoxShape::Reset() {
    // Half extents of 0.5 give sides of length 1, so the transform's scale is the box's size.
    ConvexHull = HullShapes::Box({0.5f, 0.5f, 0.5f});
}

void BoxShape::OnDrawGizmosSelected() {
    CollisionShape::OnDrawGizmosSelected();
    DebugDraw::WireCube(GetTransform().LocalToWorldMatrix(), {}, {1, 1, 1}, Engine::Color::Green());
}

} // namespace Tandor
