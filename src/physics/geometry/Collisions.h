/// Static geometry routines of the collision system: point-in-triangle, the Gauss-map arc test,
/// edge distances, polygon clipping, closest points, segment-plane crossings, and the
/// box-triangle separating-axis test with its contacts.
#pragma once

#include "physics/contacts/Contact.h"
#include "physics/geometry/BoxCollider.h"
#include "physics/geometry/Interval.h"
#include "physics/geometry/MinSeparationInfo.h"
#include "physics/geometry/Plane.h"

#include <array>
#include <span>

namespace Tandor {

class CollisionManifold;

class Collisions {
public:
    enum class AABBAxis { X = 0, Y = 1, Z = 2 };
    static constexpr int AABBAxisCount = 3;
    static constexpr std::array<Engine::Vector3, 3> sAABBAxis{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    struct FaceQuery {
        int FaceIndex = 0;
        float Separation = 0;
    };
    struct EdgeQuery {
        int Edge1Index = 0;
        int Edge2Index = 0;
        float Separation = 0;
    };
    struct SeparationQuery {
        enum class FeatureTypes { Face = 0, Edge = 1 };
        int ReferenceHullIndex = 0;
        FeatureTypes FeatureType = FeatureTypes::Face;
        int Index1 = 0;
        int Index2 = 0;
        float Separation = 0;
        static SeparationQuery CreateFromFaceQuery(int referenceHullIndex, FaceQuery q) {
            return {referenceHullIndex, FeatureTypes::Face, q.FaceIndex, -1, q.Separation};
        }
        static SeparationQuery CreateFromEdgeQuery(EdgeQuery q) {
            return {-1, FeatureTypes::Edge, q.Edge1Index, q.Edge2Index, q.Separation};
        }
    };

    /// Barycentric test of p's projection on the triangle's plane, edges and corners included;
    /// false for a degenerate triangle.
    static bool TestPointInTriangle(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b,
                                    Engine::Vector3 c);
    /// Whether the arcs A-B and C-D of the unit sphere cross (strictly), given B x A and D x C.
    static bool IsMinkowskiFace(Engine::Vector3 B_x_A, Engine::Vector3 D_x_C, Engine::Vector3 A,
                                Engine::Vector3 B, Engine::Vector3 C, Engine::Vector3 D);
    /// Signed distance between two edge lines along their common normal, oriented away from
    /// `midPoint` (the first edge's hull centre); 0 for parallel edges.
    static float DistanceBetweenEdges(Engine::Vector3 edge1Direction, Engine::Vector3 edge1Vertex,
                                      Engine::Vector3 edge2Direction, Engine::Vector3 edge2Vertex,
                                      Engine::Vector3 midPoint);
    /// One Sutherland-Hodgman pass keeping the polygon's part in front of the plane. Writes stop
    /// at the output's end; a crossing is clamped onto the segment, so rounding can never turn it
    /// into a stray point at the origin.
    static void Clip(std::span<const Engine::Vector3> points, int inputPointCount,
                     const Plane& referencePlane, std::span<Engine::Vector3> outputPoints,
                     int& outputPointCount);
    static void ClosestPointsOnTwoLineSegments(Engine::Vector3 line1Start, Engine::Vector3 line1End,
                                               Engine::Vector3 line2Start, Engine::Vector3 line2End,
                                               Engine::Vector3& closestPointLine1,
                                               Engine::Vector3& closestPointLine2);
    static Engine::Vector3 ClosetPointOnLineSegmentToPoint(Engine::Vector3 point, Engine::Vector3 lineStart,
                                                           Engine::Vector3 lineEnd);
    /// Crossing of the segment p1-p2 with the plane, ends included; false with the zero vector
    /// when parallel or outside the segment.
    static bool TestLineAgainstPlane(Engine::Vector3 p1, Engine::Vector3 p2, const Plane& plane,
                                     Engine::Vector3& intersectionPoint);

    // Oriented box against triangle.

    /// True when the box and triangle overlap on all 13 axes; `info` then holds the axis of least
    /// overlap, in box space, pointing from the triangle's side towards the box centre.
    static bool CalculateMinimumSeparation(const BoxCollider& box, Engine::Vector3 v1, Engine::Vector3 v2,
                                           Engine::Vector3 v3, MinSeparationInfo& info);
    static void GenerateContacts(const BoxCollider& box, Engine::Vector3 v1, Engine::Vector3 v2,
                                 Engine::Vector3 v3, const MinSeparationInfo& info,
                                 CollisionManifold& collisionManifold);
    /// Both steps; contacts go into `contacts` from `contactCount` on while there is room.
    static bool TestBoxAgainstTriangle(const BoxCollider& box, Engine::Vector3 v1, Engine::Vector3 v2,
                                       Engine::Vector3 v3, std::span<Contact> contacts, int& contactCount);
    static void ProjectHalfExtentsOnAxis(Engine::Vector3 halfExtents, Engine::Vector3 axis,
                                         Interval& interval);
    static void ProjectTriangleOnAABBAxis(Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 v3,
                                          int axis, Interval& interval);
    static void ProjectTriangleOnAxis(Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 v3,
                                      Engine::Vector3 axis, Interval& interval);
    static bool TestAndUpdateMinSeparation(Interval a, Interval b, Engine::Vector3 axis, int featureIndex,
                                           MinSeparationInfo& info);
    static bool TestIntervalAgainstInterval(Interval a, Interval b, float& minSeparation);
    /// Closest points of two infinite lines; false with zero points when parallel.
    static bool ClosestPointsOnTwoLines(Engine::Vector3 linePoint1, Engine::Vector3 lineVec1,
                                        Engine::Vector3 linePoint2, Engine::Vector3 lineVec2,
                                        Engine::Vector3& closestPointLine1,
                                        Engine::Vector3& closestPointLine2);
};

} // namespace Tandor
