/// A wall of many convex hulls, baked with their hierarchy in the shape's local space.
#pragma once

#include "physics/baked/ConvexHullBVH.h"
#include "physics/shapes/CollisionShape.h"

#include "engine/scene/Handle.h"

#include <memory>

namespace Tandor {

class CompositeConvexHullShape : public CollisionShape {
public:
    /// Shared baked data; empty when the shape has none (or it was refused on load).
    Engine::Handle<ConvexHullBVH> BVH;
    int DebugDrawId = -1; ///< Drawing only: -1 every hull, otherwise only that one.

    Kinds Kind() const override { return Kinds::Composite; }
    void Initialise(ConvexHullBVH* bvh) { BVH = bvh; }
    /// The root node's box; the zero box without data.
    Engine::Bounds LocalBounds() const override;
    Engine::Bounds CalculateWorldBounds() const override;
    /// Hulls near a world box; 0 without data or callback.
    int FindOverlapping(const Engine::Bounds& worldAABB, ConvexHullBVH::ProcessConvexHullCallback callback);
    bool IsInternalFace(int convexHullId, int faceId) const;

    static void Describe(Engine::FieldTable<CompositeConvexHullShape>& fields) {
        fields.Base<CollisionShape>();
        fields.Add("BVH", &CompositeConvexHullShape::BVH);
    }

protected:
    void OnDrawGizmosSelected() override;
};

} // namespace Tandor
