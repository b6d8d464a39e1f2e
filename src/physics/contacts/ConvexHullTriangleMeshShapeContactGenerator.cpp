/*
 * Finds ground contacts by testing the chassis's corners against the triangles that a mesh query
 * yields for the chassis's box. Reset must supply the chassis and manifold before Calculate, which
 * carries the corners to world space once and passes GenerateContacts to the query as its
 * callback. The visit counters restart with each mesh, while contacts and touched corners are
 * appended to the caller's lists.
 */
#include "physics/contacts/ConvexHullTriangleMeshShapeContactGenerator.h"

#include "physics/geometry/Collisions.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/shapes/ChassisShape.h"

namespace Tandor {

using Engine::Vector3;

void ConvexHullTriangleMeshShapeContactGenerator::Reset(ChassisShape* convexHullShape,
                                                        CollisionManifold* collisionManifold,
                                                        FixedSizeArray<int>* collidedVertices,
                                                        const Engine::Bounds& chassisBounds) {
    ConvexHullShape = convexHullShape;
    Manifold = collisionManifold;
    CollidedVertices = collidedVertices;
    TrianglesVisited = 0;
    BVHNodesVisited = 0;
    mChassisBounds = chassisBounds;
}

void ConvexHullTriangleMeshShapeContactGenerator::Calculate(BvhTriangleMeshShape& mesh) {
    TrianglesVisited = 0;
    BVHNodesVisited = 0;
    if (!ConvexHullShape || !Manifold) return;
    const HalfEdgeMesh* hull = ConvexHullShape->ConvexHull();
    if (!hull) return;
    const Engine::Matrix4x4& m = ConvexHullShape->GetTransform().LocalToWorldMatrix();
    // Corners past the buffer's 32 are left out of the test.
    mCornerCount = std::min(static_cast<int>(hull->Vertices.size()), MaxCorners);
    for (int i = 0; i < mCornerCount; ++i)
        mWorldCorners[static_cast<size_t>(i)] =
            TransformPoint(m, hull->Vertices[static_cast<size_t>(i)].Position);
    BVHNodesVisited = mesh.FindOverlapping(
        mChassisBounds, [this](Vector3 a, Vector3 b, Vector3 c) { return GenerateContacts(a, b, c); });
}

bool ConvexHullTriangleMeshShapeContactGenerator::GenerateContacts(Vector3 v1, Vector3 v2, Vector3 v3) {
    ++TrianglesVisited;
    const Plane plane = Plane::FromTriangle(v1, v2, v3);
    bool anyInFront = false;
    // A corner exactly on the plane counts as in front, so one is enough to keep the triangle in
    // play.
    for (int j = 0; j < mCornerCount; ++j)
        if (plane.CalculatePointSide(mWorldCorners[static_cast<size_t>(j)]) != Plane::Side::Back) {
            anyInFront = true;
            break;
        }
    // A hull that has passed wholly through the plane is not pushed back by it.
    if (!anyInFront) return false;
    for (int j = 0; j < mCornerCount; ++j) {
        const Vector3 corner = mWorldCorners[static_cast<size_t>(j)];
        if (plane.CalculatePointSide(corner) != Plane::Side::Back) continue;
        if (!Collisions::TestPointInTriangle(plane.CalculateClosestPoint(corner), v1, v2, v3)) continue;
        // Recorded before the manifold check, so a touching corner is listed even when its contact
        // finds no room. A corner accepted by two triangles is listed twice.
        if (CollidedVertices && !CollidedVertices->Full()) CollidedVertices->Add(j);
        if (!Manifold->HasSpace()) return true;
        Manifold->AddContact({corner, plane.Normal, plane.CalculateDistanceToPlane(corner)});
    }
    return false;
}

} // namespace Tandor
