/*
 * Answers stateless questions about points, segments, polygons and planes, mostly by solving for
 * parameters with dot products and then limiting them to the segment or triangle. Clip handles one
 * plane per call, so trimming by a convex region means calling it once per plane and feeding each
 * result into the next. Results come back by value or through reference parameters.
 */
#include "physics/geometry/Collisions.h"

#include <cmath>

namespace Tandor {

using Engine::Vector3;

// Solves p - a = t(b - a) + s(c - a) by least squares. With a = (0,0,0), b = (2,0,0), c = (0,2,0)
// and p = (0.5,0.5,3), s and t are both 4/16 = 0.25 and r is 0.5, so p counts as inside; its
// height of 3 drops out.
bool Collisions::TestPointInTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ea = b - a, eb = c - a, ep = p - a;
    float daa = Vector3::Dot(ea, ea), dab = Vector3::Dot(ea, eb), dbb = Vector3::Dot(eb, eb);
    float dpa = Vector3::Dot(ep, ea), dpb = Vector3::Dot(ep, eb);
    float denom = daa * dbb - dab * dab;
    if (denom == 0.0f) return false;
    float s = (daa * dpb - dab * dpa) / denom;
    if (s < 0.0f || s > 1.0f) return false;
    float t = (dbb * dpa - dab * dpb) / denom;
    if (t < 0.0f || t > 1.0f) return false;
    float r = 1.0f - t - s;
    return r >= 0.0f && r <= 1.0f;
}

bool Collisions::IsMinkowskiFace(Vector3 B_x_A, Vector3 D_x_C, Vector3 A, Vector3 B, Vector3 C, Vector3 D) {
    float CBA = Vector3::Dot(C, B_x_A), DBA = Vector3::Dot(D, B_x_A);
    float ADC = Vector3::Dot(A, D_x_C), BDC = Vector3::Dot(B, D_x_C);
    // The first two products require each arc's ends to lie on opposite sides of the other arc's
    // plane. The third rejects arcs whose planes cross that way on opposite halves of the sphere.
    return CBA * DBA < 0.0f && ADC * BDC < 0.0f && CBA * BDC > 0.0f;
}

float Collisions::DistanceBetweenEdges(Vector3 edge1Direction, Vector3 edge1Vertex, Vector3 edge2Direction,
                                       Vector3 edge2Vertex, Vector3 midPoint) {
    Vector3 n = Vector3::Cross(edge1Direction, edge2Direction).Normalized();
    // Turning n outward makes a negative result mean overlap: with the centre at the origin, an x
    // edge through (0,1,0) and a z edge through (0,0.8,0) give -0.2.
    if (Vector3::Dot(n, edge1Vertex - midPoint) < 0.0f) n = -n;
    return Vector3::Dot(n, edge2Vertex - edge1Vertex);
}

namespace {
// The crossing of a segment whose ends lie on opposite sides. The parameter is clamped: in exact
// arithmetic it lies in (0, 1], but rounding can push it just outside.
Vector3 Crossing(Vector3 from, Vector3 to, const Plane& plane) {
    float denom = Vector3::Dot(plane.Normal, to - from);
    if (denom == 0.0f) return from;
    float t = Engine::Mathf::Clamp(Vector3::Dot(plane.Normal, plane.Origin() - from) / denom, 0.0f, 1.0f);
    return from + (to - from) * t;
}
} // namespace

// Input and output must be different buffers, because points are written while later ones are
// still to be read.
void Collisions::Clip(std::span<const Vector3> points, int inputPointCount, const Plane& referencePlane,
                      std::span<Vector3> outputPoints, int& outputPointCount) {
    outputPointCount = 0;
    inputPointCount = std::min(inputPointCount, static_cast<int>(points.size()));
    if (inputPointCount <= 0) return;
    const int capacity = static_cast<int>(outputPoints.size());
    auto append = [&](Vector3 p) {
        if (outputPointCount < capacity) outputPoints[static_cast<size_t>(outputPointCount++)] = p;
    };
    for (int i = 0; i < inputPointCount; ++i) {
        Vector3 current = points[static_cast<size_t>(i)];
        Vector3 next = points[static_cast<size_t>(i + 1 < inputPointCount ? i + 1 : 0)];
        bool currentFront = referencePlane.CalculatePointSide(current) == Plane::Side::Front;
        bool nextFront = referencePlane.CalculatePointSide(next) == Plane::Side::Front;
        if (currentFront && nextFront) {
            append(next);
        } else if (currentFront) {
            append(Crossing(current, next, referencePlane));
        } else if (nextFront) {
            append(Crossing(current, next, referencePlane));
            append(next);
        }
    }
}

void Collisions::ClosestPointsOnTwoLineSegments(Vector3 line1Start, Vector3 line1End, Vector3 line2Start,
                                                Vector3 line2End, Vector3& closestPointLine1,
                                                Vector3& closestPointLine2) {
    constexpr float SMALL = Engine::Mathf::Epsilon;
    Vector3 u = line1End - line1Start, v = line2End - line2Start, w = line1Start - line2Start;
    float a = Vector3::Dot(u, u), b = Vector3::Dot(u, v), c = Vector3::Dot(v, v);
    float d = Vector3::Dot(u, w), e = Vector3::Dot(v, w);
    float D = a * c - b * b;
    float sN, sD = D, tN, tD = D;
    // Nearly parallel segments have no unique answer, so s is pinned to 0. Setting sD to 1 lets
    // the later "sN = sD" still mean s = 1.
    if (D < SMALL) {
        sN = 0;
        sD = 1;
        tN = e;
        tD = c;
    } else {
        sN = b * e - c * d;
        tN = a * e - b * d;
        if (sN < 0) {
            sN = 0;
            tN = e;
            tD = c;
        } else if (sN > sD) {
            sN = sD;
            tN = e + b;
            tD = c;
        }
    }
    // Clamping t moves the best s, so s is solved again for that end of the second segment. For
    // (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), tN is -2, so t becomes 0; -d = 6 exceeds a = 4, so s
    // becomes 1, giving (2,0,0) and (3,1,0).
    if (tN < 0) {
        tN = 0;
        if (-d < 0) {
            sN = 0;
        } else if (-d > a) {
            sN = sD;
        } else {
            sN = -d;
            sD = a;
        }
    } else if (tN > tD) {
        tN = tD;
        if (-d + b < 0) {
            sN = 0;
        } else if (-d + b > a) {
            sN = sD;
        } else {
            sN = -d + b;
            sD = a;
        }
    }
    // Testing the numerator first also avoids 0/0 when a segment has zero length.
    float sc = std::fabs(sN) < SMALL ? 0.0f : sN / sD;
    float tc = std::fabs(tN) < SMALL ? 0.0f : tN / tD;
    closestPointLine1 = line1Start + u * sc;
    closestPointLine2 = line2Start + v * tc;
}

Vector3 Collisions::ClosetPointOnLineSegmentToPoint(Vector3 point, Vector3 lineStart, Vector3 lineEnd) {
    Vector3 e = lineEnd - lineStart;
    float ee = Vector3::Dot(e, e);
    if (ee == 0.0f) return lineStart;
    float t = Vector3::Dot(point - lineStart, e) / ee;
    if (t <= 0.0f) return lineStart;
    if (t >= 1.0f) return lineEnd;
    return lineStart + e * t;
}

bool Collisions::TestLineAgainstPlane(Vector3 p1, Vector3 p2, const Plane& plane,
                                      Vector3& intersectionPoint) {
    intersectionPoint = {};
    float denom = Vector3::Dot(plane.Normal, p2 - p1);
    if (denom == 0.0f) return false;
    float t = Vector3::Dot(plane.Normal, plane.Origin() - p1) / denom;
    if (t < 0.0f || t > 1.0f) return false;
    intersectionPoint = p1 + (p2 - p1) * t;
    return true;
}

} // namespace Tandor
