/// Ground contacts: the chassis corners that sit behind a ground triangle's plane, over the
/// triangle, each with the triangle's normal. Also records which corners touch, for the choice of
/// ground friction.
#pragma once

#include "framework/FixedSizeArray.h"
#include "physics/contacts/CollisionManifold.h"

#include "engine/core/Bounds.h"

#include <array>

namespace Tandor {

class ChassisShape;
class BvhTriangleMeshShape;

class ConvexHullTriangleMeshShapeContactGenerator {
public:
    ChassisShape* ConvexHullShape = nullptr;
    CollisionManifold* Manifold = nullptr;
    FixedSizeArray<int>* CollidedVertices = nullptr; ///< May be null.
    int TrianglesVisited = 0;
    int BVHNodesVisited = 0;

    /// `chassisBounds` is the chassis's world box, which stays put for the whole query.
    void Reset(ChassisShape* convexHullShape, CollisionManifold* collisionManifold,
               FixedSizeArray<int>* collidedVertices, const Engine::Bounds& chassisBounds);
    void Calculate(BvhTriangleMeshShape& triangleMeshShape);
    /// One triangle; true ends the mesh query (the manifold is full).
    bool GenerateContacts(Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 v3);

    /// Chassis corners tested; a chassis has 12.
    static constexpr int MaxCorners = 32;

private:
    std::array<Engine::Vector3, MaxCorners> mWorldCorners{}; ///< The chassis corners of the current query.
    int mCornerCount = 0;
    Engine::Bounds mChassisBounds;
};

} // namespace Tandor
