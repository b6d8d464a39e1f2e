/*
 * Gives shapes their placement, read from the transform, and a debug box taken from the derived
 * shape's own world bounds.
 */
#include "physics/shapes/CollisionShape.h"

#include "physics/tools/DebugDraw.h"
#include "physics/tools/TrackDebug.h"

namespace Tandor {

ShapeTransform CollisionShape::WorldTransform() const {
    ShapeTransform t;
    t.LocalToWorld = GetTransform().LocalToWorldMatrix();
    t.WorldToLocal = GetTransform().WorldToLocalMatrix();
    return t;
}

// Overrides call this as well to keep the world box in their drawing.
void CollisionShape::OnDrawGizmosSelected() {
    if (TrackDebug::DisplayTrackCollision)
        DebugDraw::WireBounds(Engine::Matrix4x4::Identity(), CalculateWorldBounds(), {1, 0, 1, 1});
}

} // namespace Tandor
