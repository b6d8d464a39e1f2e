// The separating-axis test of an oriented box against a triangle, with its contacts. Everything
// is worked out in the box's own space and carried to world space only when a contact is written.
#include "physics/contacts/CollisionManifold.h"
#include "physics/geometry/AABB.h"
#include "physics/geometry/Collisions.h"
#include "physics/tools/DebugDraw.h"

#include <cmath>
#include <limits>

namespace Tandor {

using Engine::Color;
using Engine::Vector3;

namespace {

constexpr float kParallel = 0.9999f;

// The triangle's corners a, b, c and the box's half extents h, all in a frame where the box is
// axis-aligned and centred on the origin. The matrix is kept for the way back to world space.
struct BoxSpace {
    Engine::Matrix4x4 toWorld;
    Vector3 a, b, c, h;
};

// The matrix must be invertible. Depths measured in this space go into contacts without rescaling,
// so they are world lengths when the matrix keeps lengths.
BoxSpace ToBoxSpace(const BoxCollider& box, Vector3 v1, Vector3 v2, Vector3 v3) {
    Engine::Matrix4x4 toLocal = box.LocalToWorld.Inverse();
    return {box.LocalToWorld, toLocal.MultiplyPoint3x4(v1), toLocal.MultiplyPoint3x4(v2),
            toLocal.MultiplyPoint3x4(v3), box.Size * 0.5f};
}

// Normalizing after the transform removes any scale, so callers can multiply the result by a
// length.
Vector3 DirectionToWorld(const Engine::Matrix4x4& m, Vector3 d) {
    return m.MultiplyVector(d).Normalized();
}

// Contacts go either to a manifold or to an array with a count; this hides which.
struct ContactSink {
    // Either manifold is set, or array and count are; with no manifold, count is dereferenced and
    // must not be null. The sink is passed by value, yet the caller's total still advances because
    // count points to it.
    CollisionManifold* manifold = nullptr;
    std::span<Contact> array;
    int* count = nullptr;
    bool HasRoom() const { return manifold ? manifold->HasSpace() : *count < static_cast<int>(array.size()); }
    void Add(const Contact& c) {
        if (!HasRoom()) return;
        if (manifold)
            manifold->AddContact(c);
        else
            array[static_cast<size_t>((*count)++)] = c;
    }
};

void DrawPolygon(const Engine::Matrix4x4& m, std::span<const Vector3> points, int count, Color color) {
    if (!DebugDraw::Enabled()) return;
    for (int i = 0; i < count; ++i)
        DebugDraw::Line(m.MultiplyPoint3x4(points[static_cast<size_t>(i)]),
                        m.MultiplyPoint3x4(points[static_cast<size_t>((i + 1) % count)]), color);
}

// Clips `polygon` by every side plane in turn, alternating two buffers; returns the final count
// and leaves the result in `result`.
int ClipBySidePlanes(std::span<const Plane> sides, std::array<Vector3, 8>& input, int count,
                     std::array<Vector3, 8>& output, const Vector3*& result) {
    // Both buffers are overwritten. After each swap, in names the buffer just written, so three
    // planes leave the result in output and four leave it in input. Eight slots suffice because a
    // plane adds at most one corner to a convex polygon: a quad cut by three planes or a triangle
    // cut by four reaches 7.
    std::array<Vector3, 8>* in = &input;
    std::array<Vector3, 8>* out = &output;
    for (const Plane& side : sides) {
        int outCount = 0;
        Collisions::Clip(*in, count, side, *out, outCount);
        count = outCount;
        std::swap(in, out);
    }
    result = in->data();
    return count;
}

// Chooses the contact method from FeatureIndex as CalculateMinimumSeparation numbers it: 0 is the
// triangle's plane, 1 to 3 are the box axes, and 4 to 12 are pairs of a box axis and a triangle
// edge. Face cases can yield several contacts by clipping one polygon against the other's sides,
// while an edge pair yields at most one.
void GenerateContactsInBoxSpace(const BoxSpace& s, const MinSeparationInfo& info, ContactSink sink) {
    const auto corners = AABB::CreateVertices(s.h);
    const Vector3 tri[3] = {s.a, s.b, s.c};

    if (info.FeatureIndex <= 3) {
        // The box face that looks most against the separation axis.
        int picked = 0;
        // The axis points towards the box centre, so the lowest dot product finds the face turned
        // towards the triangle. For an axis of (0,1,0) that is face 4, whose normal (0,-1,0) gives
        // -1.
        float best = std::numeric_limits<float>::infinity();
        for (int f = 0; f < AABB::FaceCount; ++f) {
            float d = Vector3::Dot(AABB::Faces()[static_cast<size_t>(f)].Normal, info.Axis);
            if (d < best) {
                best = d;
                picked = f;
            }
        }
        const AABB::Face& face = AABB::Faces()[static_cast<size_t>(picked)];
        std::array<Vector3, 4> faceCorners;
        face.GetVerticies(corners, faceCorners);

        std::array<Plane, 4> sides;
        int sideCount = 0;
        std::array<Vector3, 8> input{}, output{};
        int count = 0;
        Plane reference; // Points behind it are contacts; depth is measured to it.
        Vector3 normal;  // The way the box must move.
        if (info.FeatureIndex == 0) {
            Plane triPlane = Plane::FromTriangle(s.a, s.b, s.c);
            for (int j = 0; j < 3; ++j) {
                Vector3 e = tri[(j + 1) % 3] - tri[j];
                // The side planes face inward only if the plane normal and the corner order agree
                // by the right-hand rule; otherwise clipping would keep the part outside the
                // triangle.
                Vector3 n = Vector3::Cross(triPlane.Normal, e).Normalized();
                sides[static_cast<size_t>(sideCount++)] = Plane::FromNormal(n, tri[j]);
            }
            reference = triPlane;
            // Here the contact normal is the triangle's own normal rather than info.Axis, so it
            // depends on the winding of the corners.
            normal = triPlane.Normal;
            for (int k = 0; k < 4; ++k)
                input[static_cast<size_t>(count++)] = faceCorners[static_cast<size_t>(k)];
        } else {
            // Side planes face into the face, so clipping keeps the part of the triangle over it,
            // and a point counts when it lies behind the face's outward plane, inside the box.
            for (int k = 1; k <= 4; ++k) {
                Vector3 from = faceCorners[static_cast<size_t>(k - 1)];
                Vector3 to = faceCorners[static_cast<size_t>(k % 4)];
                Vector3 n = Vector3::Cross(face.Normal, to - from).Normalized();
                sides[static_cast<size_t>(sideCount++)] = Plane::FromNormal(n, from);
            }
            reference = Plane::FromNormal(face.Normal, faceCorners[0]);
            normal = -face.Normal;
            for (int k = 0; k < 3; ++k)
                input[static_cast<size_t>(count++)] = tri[k];
        }
        if (DebugDraw::Enabled()) {
            for (int i = 0; i < sideCount; ++i) {
                Vector3 from = info.FeatureIndex == 0 ? tri[i] : faceCorners[static_cast<size_t>(i)];
                Vector3 to =
                    info.FeatureIndex == 0 ? tri[(i + 1) % 3] : faceCorners[static_cast<size_t>((i + 1) % 4)];
                Vector3 mid = s.toWorld.MultiplyPoint3x4((from + to) * 0.5f);
                DebugDraw::Line(
                    mid, mid + DirectionToWorld(s.toWorld, sides[static_cast<size_t>(i)].Normal) * 0.25f,
                    Color::Blue());
            }
            DrawPolygon(s.toWorld, tri, 3, {1, 0.92f, 0.016f});
            DrawPolygon(s.toWorld, faceCorners, 4, {1, 0.92f, 0.016f});
        }
        const Vector3* clipped = nullptr;
        count = ClipBySidePlanes(std::span<const Plane>(sides.data(), static_cast<size_t>(sideCount)), input,
                                 count, output, clipped);
        DrawPolygon(s.toWorld, std::span<const Vector3>(clipped, static_cast<size_t>(count)), count,
                    {0, 1, 1});
        const Vector3 worldNormal = DirectionToWorld(s.toWorld, normal);
        for (int i = 0; i < count && sink.HasRoom(); ++i) {
            Vector3 p = clipped[i];
            // Clipping only limits points sideways; this drops those that are over the reference
            // face but not behind it.
            if (reference.CalculatePointSide(p) != Plane::Side::Back) continue;
            sink.Add({s.toWorld.MultiplyPoint3x4(p), worldNormal, reference.CalculateDistanceToPlane(p)});
        }
        return;
    }

    // Edge pair: the box edge along the chosen axis that reaches deepest against the separation
    // axis. The four parallel edges are taken from the half extents, which names each of them
    // once whatever order the edge table lists its corners in.
    const int f = info.FeatureIndex - 4;
    const int t = f % 3;
    const int boxAxis = f / 3;
    const Vector3 triStart = tri[t];
    const Vector3 triEdge = tri[(t + 1) % 3] - tri[t];
    const Vector3 edgeDirection = Collisions::sAABBAxis[static_cast<size_t>(boxAxis)];
    const int u = (boxAxis + 1) % 3, v = (boxAxis + 2) % 3;
    float bestS = -std::numeric_limits<float>::infinity();
    Vector3 bestPoint;
    bool found = false;
    // The two bits of k pick the signs of the half extents on the other two axes, so k = 2 takes
    // -h[u] and +h[v]. The coordinate along boxAxis does not matter, because the edge is treated
    // as an infinite line.
    for (int k = 0; k < 4; ++k) {
        Vector3 start;
        start[u] = (k & 1) ? s.h[u] : -s.h[u];
        start[v] = (k & 2) ? s.h[v] : -s.h[v];
        Vector3 onTriangle, onBox;
        if (!Collisions::ClosestPointsOnTwoLines(triStart, triEdge, start, edgeDirection, onTriangle, onBox))
            continue;
        // Positive when the box edge has passed the triangle edge against the axis. With axis
        // (0,1,0) and the box edge 0.2 below, sep is 0.2 and the contact receives -0.2.
        float sep = Vector3::Dot(-info.Axis, onBox - onTriangle);
        if (sep > bestS) {
            bestS = sep;
            bestPoint = onBox;
            found = true;
        }
    }
    if (!found) return;
    if (DebugDraw::Enabled())
        DebugDraw::Line(s.toWorld.MultiplyPoint3x4(triStart), s.toWorld.MultiplyPoint3x4(triStart + triEdge),
                        {1, 0.92f, 0.016f});
    sink.Add({s.toWorld.MultiplyPoint3x4(bestPoint), DirectionToWorld(s.toWorld, info.Axis), -bestS});
}

} // namespace

// The absolute values select the corner reaching furthest along the axis, and centring on the
// origin makes the range symmetric. Half extents (1,2,3) on axis (0,0.6,0.8) give 1.2 + 2.4 = 3.6,
// so the range is -3.6 to 3.6.
void Collisions::ProjectHalfExtentsOnAxis(Vector3 h, Vector3 axis, Interval& interval) {
    float r = h.x * std::fabs(axis.x) + h.y * std::fabs(axis.y) + h.z * std::fabs(axis.z);
    interval = {-r, r};
}

void Collisions::ProjectTriangleOnAABBAxis(Vector3 v1, Vector3 v2, Vector3 v3, int axis, Interval& interval) {
    interval = {std::fmin(v1[axis], std::fmin(v2[axis], v3[axis])),
                std::fmax(v1[axis], std::fmax(v2[axis], v3[axis]))};
}

void Collisions::ProjectTriangleOnAxis(Vector3 v1, Vector3 v2, Vector3 v3, Vector3 axis, Interval& interval) {
    float a = Vector3::Dot(v1, axis), b = Vector3::Dot(v2, axis), c = Vector3::Dot(v3, axis);
    interval = {std::fmin(a, std::fmin(b, c)), std::fmax(a, std::fmax(b, c))};
}

// Touching ranges count as overlapping, with a separation of 0. Unlike TestAndUpdateMinSeparation,
// this adds nothing when one range contains the other.
bool Collisions::TestIntervalAgainstInterval(Interval a, Interval b, float& minSeparation) {
    minSeparation = 0;
    if (a.Min > b.Max || a.Max < b.Min) return false;
    minSeparation = std::fmin(a.Max, b.Max) - std::fmax(a.Min, b.Min);
    return true;
}

// Returns false as soon as the axis separates the shapes, leaving info alone. For ranges 0.5 to
// 1.5 and -2 to 2, the plain overlap is 1, and the nearer end adds 0.5, making 1.5.
bool Collisions::TestAndUpdateMinSeparation(Interval a, Interval b, Vector3 axis, int featureIndex,
                                            MinSeparationInfo& info) {
    float overlap = 0;
    if (!Interval::CalculateOverlap(a, b, overlap)) return false;
    // When one range holds the other, the way out is through the nearer end.
    if (Interval::Contains(a, b) || Interval::Contains(b, a))
        overlap += std::fmin(std::fabs(a.Min - b.Min), std::fabs(a.Max - b.Max));
    // The strict comparison keeps the earlier axis on a tie, so the order of tests prefers the
    // triangle's plane, then the box faces, then edge pairs.
    if (std::fabs(overlap) < std::fabs(info.Distance)) info = {axis, overlap, featureIndex};
    return true;
}

// Tries the axes in turn and returns at the first that separates, so info is complete only when
// the result is true. Its infinite starting distance lets the first finite overlap replace it.
bool Collisions::CalculateMinimumSeparation(const BoxCollider& box, Vector3 v1, Vector3 v2, Vector3 v3,
                                            MinSeparationInfo& info) {
    BoxSpace s = ToBoxSpace(box, v1, v2, v3);
    info = {{}, std::numeric_limits<float>::infinity(), 0};

    Plane plane = Plane::FromTriangle(s.a, s.b, s.c);
    // All three corners project to one value on the plane's normal, so the range has no width;
    // this needs D to equal the dot product of the normal with a corner. Its plain overlap is 0,
    // and the containment term supplies the real depth.
    Interval tri{plane.D, plane.D}, boxInterval;
    ProjectHalfExtentsOnAxis(s.h, plane.Normal, boxInterval);
    if (!TestAndUpdateMinSeparation(tri, boxInterval, plane.Normal, 0, info)) return false;

    for (int i = 0; i < AABBAxisCount; ++i) {
        ProjectTriangleOnAABBAxis(s.a, s.b, s.c, i, tri);
        if (!TestAndUpdateMinSeparation(tri, {-s.h[i], s.h[i]}, sAABBAxis[static_cast<size_t>(i)], i + 1,
                                        info))
            return false;
    }

    // The order must match the edges rebuilt from tri[t] when contacts are generated, since only
    // the index is passed on.
    const Vector3 edges[3] = {s.b - s.a, s.c - s.b, s.a - s.c};
    for (int i = 0; i < AABBAxisCount; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vector3 boxAxis = sAABBAxis[static_cast<size_t>(i)];
            // Nearly parallel directions have a cross product too short to give a reliable axis.
            // Skipping one can cause an overlap to be reported, but cannot hide one.
            if (std::fabs(Vector3::Dot(boxAxis, edges[j].Normalized())) > kParallel) continue;
            // Unit length makes overlaps on different axes comparable as distances.
            Vector3 axis = Vector3::Cross(boxAxis, edges[j]).Normalized();
            ProjectTriangleOnAxis(s.a, s.b, s.c, axis, tri);
            ProjectHalfExtentsOnAxis(s.h, axis, boxInterval);
            if (!TestAndUpdateMinSeparation(tri, boxInterval, axis, 4 + 3 * i + j, info)) return false;
        }
    }

    // With the box centre at the origin, the centroid is also the direction from box to triangle,
    // so an axis agreeing with it must be flipped. A centroid of (0,-1,0) leaves the axis (0,1,0)
    // unchanged.
    Vector3 centroid = (s.a + s.b + s.c) / 3.0f;
    if (Vector3::Dot(info.Axis, centroid) > 0.0f) info.Axis = -info.Axis;
    info.Distance = std::fabs(info.Distance);
    return true;
}

// Needs info from a successful CalculateMinimumSeparation on the same box and the same corner
// order, because FeatureIndex identifies triangle edges by position.
void Collisions::GenerateContacts(const BoxCollider& box, Vector3 v1, Vector3 v2, Vector3 v3,
                                  const MinSeparationInfo& info, CollisionManifold& collisionManifold) {
    ContactSink sink;
    sink.manifold = &collisionManifold;
    GenerateContactsInBoxSpace(ToBoxSpace(box, v1, v2, v3), info, sink);
}

// contactCount must be set before the call, as it is both the first free slot and the running
// total. True reports overlap, even if no contact was added because the array was full.
bool Collisions::TestBoxAgainstTriangle(const BoxCollider& box, Vector3 v1, Vector3 v2, Vector3 v3,
                                        std::span<Contact> contacts, int& contactCount) {
    MinSeparationInfo info;
    if (!CalculateMinimumSeparation(box, v1, v2, v3, info)) return false;
    BoxSpace s = ToBoxSpace(box, v1, v2, v3);
    if (DebugDraw::Enabled()) {
        Vector3 g = s.toWorld.MultiplyPoint3x4((s.a + s.b + s.c) / 3.0f);
        DebugDraw::Line(g, g + DirectionToWorld(s.toWorld, info.Axis) * info.Distance, Color::Green());
    }
    ContactSink sink;
    sink.array = contacts;
    sink.count = &contactCount;
    GenerateContactsInBoxSpace(s, info, sink);
    return true;
}

bool Collisions::ClosestPointsOnTwoLines(Vector3 linePoint1, Vector3 lineVec1, Vector3 linePoint2,
                                         Vector3 lineVec2, Vector3& closestPointLine1,
                                         Vector3& closestPointLine2) {
    closestPointLine1 = {};
    closestPointLine2 = {};
    Vector3 u = lineVec1, w = lineVec2, r = linePoint1 - linePoint2;
    float a = Vector3::Dot(u, u), b = Vector3::Dot(u, w), e = Vector3::Dot(w, w);
    float c = Vector3::Dot(u, r), f = Vector3::Dot(w, r);
    float den = a * e - b * b;
    // Also catches a zero-length direction. The comparison is exact, so lines that are merely
    // close to parallel are still solved and may give points far away.
    if (den == 0.0f) return false;
    // For the x axis and a y-directed line through (3,1,2), den is 1 and the parameters are 3 and
    // -1, giving (3,0,0) and (3,0,2).
    closestPointLine1 = linePoint1 + u * ((b * f - c * e) / den);
    closestPointLine2 = linePoint2 + w * ((a * f - b * c) / den);
    return true;
}

} // namespace Tandor
