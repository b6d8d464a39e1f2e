/// A wall of many convex hulls, baked with their hierarchy in the shape's local space.
#pragma once

#include "physics/baked/ConvexHullBVH.h"
#include "physics/shapes/CollisionShape.h"

#include <memory>

namespace Tandor {

class CompositeConvexHullShape : public CollisionShape {
public:
    /// Shared baked data; null when the shape has none.
    std::shared_ptr<ConvexHullBVH> BVH;
    int DebugDrawId = -1; ///< Drawing only: -1 every hull, otherwise only that one.

    Kinds Kind() const override { return Kinds::Composite; }
    void Initialise(std::shared_ptr<ConvexHullBVH> bvh) { BVH = std::move(bvh); }
    /// The root node's box; the zero box without data.
    Engine::Bounds LocalBounds() const override;
    Engine::Bounds CalculateWorldBounds() const override;
    /// Hulls near a world box; 0 without data or callback.
    int FindOverlapping(const Engine::Bounds& worldAABB, ConvexHullBVH::ProcessConvexHullCallback callback);
    bool IsInternalFace(int convexHullId, int faceId) const;

protected:
    void OnDrawGizmosSelected() override;
};

} // namespace Tandor
