/*
 * Gathers wall contacts by querying a composite shape's hull tree with the chassis's box and
 * running the hull test on the indices each visited leaf hands back. Reset supplies the chassis,
 * manifold and box and must come first, as Calculate does nothing while either pointer is null.
 * Calculate then handles one shape at a time, with CalculateContacts as the query's callback.
 * Contacts are appended to the manifold, never cleared here, while LastShapeCollided starts afresh
 * for each shape.
 */
#include "physics/contacts/ConvexHullCompositeConvexHullShapeContactGenerator.h"

#include "physics/shapes/ChassisShape.h"
#include "physics/shapes/CompositeConvexHullShape.h"

namespace Tandor {

void ConvexHullCompositeConvexHullShapeContactGenerator::Reset(ChassisShape* convexHullShape,
                                                               CollisionManifold* manifold,
                                                               const Engine::Bounds& chassisBounds) {
    ConvexHullShape = convexHullShape;
    Manifold = manifold;
    LastShapeCollided = false;
    mChassisBounds = chassisBounds;
}

void ConvexHullCompositeConvexHullShapeContactGenerator::Calculate(Tandor::CompositeConvexHullShape& shape) {
    LastShapeCollided = false;
    CompositeConvexHullShape = &shape;
    if (!shape.BVH || !ConvexHullShape || !ConvexHullShape->ConvexHull() || !Manifold) return;
    mWallTransform = shape.WorldTransform();
    // The chassis's inverse is rebuilt after every move of the car; most walls near it have no
    // hull near enough to need it.
    mChassisTransformReady = false;
    // The tree is searched in the shape's own space, so one box is transformed here instead of the
    // tree's boxes.
    Engine::Bounds local = mWallTransform.InverseTransformBounds(mChassisBounds);
    shape.BVH->Query(local, [this](int, std::span<const int> items) { return CalculateContacts(items); });
}

bool ConvexHullCompositeConvexHullShapeContactGenerator::CalculateContacts(std::span<const int> indices) {
    const ConvexHullBVH& bvh = *CompositeConvexHullShape->BVH;
    const auto mode = bvh.CollisionMode == ConvexHullBVH::CollisionModes::FacesOnly
                          ? ConvexHullConvexHullCollisionAlgorithm::Mode::ConvexHull1Faces
                          : ConvexHullConvexHullCollisionAlgorithm::Mode::All;
    for (int i : indices) {
        // An index outside the hull list is skipped, so the leaf's remaining hulls are still
        // tested.
        if (i < 0 || static_cast<size_t>(i) >= bvh.ConvexHulls.size()) continue;
        if (!mChassisTransformReady) {
            mChassisTransform = ConvexHullShape->WorldTransform();
            mChassisTransformReady = true;
        }
        if (CollisionAlgorithm.Test(bvh.ConvexHulls[static_cast<size_t>(i)], mWallTransform,
                                    *ConvexHullShape->ConvexHull(), mChassisTransform, *Manifold, mode,
                                    bvh.InternalFaceIds(i)))
            LastShapeCollided = true;
    }
    return false;
}

} // namespace Tandor
