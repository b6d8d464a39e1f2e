/// Wall contacts: the hull-against-hull test between the chassis and every wall hull of a
/// composite shape near it, the wall hull always as hull 1.
#pragma once

#include "physics/contacts/ConvexHullConvexHullCollisionAlgorithm.h"

namespace Tandor {

class ChassisShape;
class CompositeConvexHullShape;

class ConvexHullCompositeConvexHullShapeContactGenerator {
public:
    ChassisShape* ConvexHullShape = nullptr;
    CollisionManifold* Manifold = nullptr;
    Tandor::CompositeConvexHullShape* CompositeConvexHullShape = nullptr;
    ConvexHullConvexHullCollisionAlgorithm CollisionAlgorithm;
    /// At least one hull of the current shape collided with the chassis.
    bool LastShapeCollided = false;

    /// `chassisBounds` is the chassis's world box, which stays put for the whole query.
    void Reset(ChassisShape* convexHullShape, CollisionManifold* manifold,
               const Engine::Bounds& chassisBounds);
    void Calculate(Tandor::CompositeConvexHullShape& compositeConvexHullShape);
    /// One leaf's hull indices; always false, so the query goes on.
    bool CalculateContacts(std::span<const int> convexHullIndices);

private:
    ShapeTransform mWallTransform, mChassisTransform;
    bool mChassisTransformReady = false; ///< mChassisTransform is this query's.
    Engine::Bounds mChassisBounds;
};

} // namespace Tandor
