/*
 * Answers overlap queries and raycasts against a triangle mesh through its BVH. An overlap query
 * carries the world box into mesh space and hands candidate triangles to a callback in world
 * space. A raycast carries its segment into mesh space, tests the packed triangles there and
 * brings only the hit back. The callback, the matrix pointer and the raycast context are members,
 * so one shape serves one query of a kind at a time, and a callback must not start another overlap
 * query on the same shape.
 */
#include "physics/shapes/BvhTriangleMeshShape.h"

#include "physics/geometry/Collisions.h"
#include "physics/tools/DebugDraw.h"
#include "physics/tools/TrackDebug.h"

namespace Tandor {

using Engine::Vector3;

Engine::Bounds BvhTriangleMeshShape::LocalBounds() const {
    if (!BVH || BVH->Nodes.empty() || !BVH->Nodes[0].Exists) return {};
    return BVH->Nodes[0].AABB;
}

Engine::Bounds BvhTriangleMeshShape::CalculateWorldBounds() const {
    // Without nodes this gives the plain zero box; passing it through the transform would move it
    // to the object's position.
    if (!BVH || BVH->Nodes.empty()) return {};
    return ShapeTransform::Transform(GetTransform().LocalToWorldMatrix(), LocalBounds());
}

int BvhTriangleMeshShape::FindOverlapping(const Engine::Bounds& worldAABB, ProcessTriangleCallback callback) {
    if (!BVH) return 0;
    mProcessTriangleCallback = callback;
    // Kept for the whole query so that the matrix is not fetched again for each group of
    // triangles.
    mQueryMatrix = &GetTransform().LocalToWorldMatrix();
    // Under rotation the local box is larger than the world box it holds, so the callback can
    // receive triangles outside `worldAABB` and must do its own exact test.
    Engine::Bounds local = ShapeTransform::Transform(GetTransform().WorldToLocalMatrix(), worldAABB);
    int visited =
        BVH->Query(local, [this](int, std::span<const int> items) { return ProcessTriangleIndicies(items); });
    // Cleared so that neither the callback nor the matrix pointer outlives the query.
    mProcessTriangleCallback = {};
    mQueryMatrix = nullptr;
    return visited;
}

bool BvhTriangleMeshShape::ProcessTriangleIndicies(std::span<const int> indices) {
    if (!mProcessTriangleCallback || !BVH) return false;
    const Engine::Matrix4x4& m = mQueryMatrix ? *mQueryMatrix : GetTransform().LocalToWorldMatrix();
    const auto& vertices = BVH->Vertices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = TransformPoint(m, vertices[static_cast<size_t>(indices[i])]);
        Vector3 b = TransformPoint(m, vertices[static_cast<size_t>(indices[i + 1])]);
        Vector3 c = TransformPoint(m, vertices[static_cast<size_t>(indices[i + 2])]);
        // A true from the callback skips the remaining triangles and is passed on to the BVH
        // query.
        if (mProcessTriangleCallback(a, b, c)) return true;
    }
    return false;
}

bool BvhTriangleMeshShape::PerformRaycast(Vector3 origin, Vector3 direction, float distance,
                                          RaycastResult& result) {
    mRaycastContext.Raycast(*this, origin, direction, distance);
    // Written on a miss as well, with an empty result, so the caller's old contents are lost
    // either way.
    result = mRaycastContext.Result;
    return mRaycastContext.Hit;
}

// Inline: a ray tests two or three triangles, and the call cost about a fifth of each test.
inline bool
BvhTriangleMeshShape::RaycastContext::ProcessLocalTriangle(const IndexedTriangleMeshBVH::PackedTriangle& tri,
                                                           Vector3 segment) {
    // The crossing parameter does not depend on the normal's length, so the plane is normalised
    // only for a hit. A normal of length at most 1e-5 (a degenerate triangle) would normalise to
    // zero and never be crossed.
    if (tri.Degenerate) return false;
    // Zero means the segment runs parallel to the plane. The sign is not tested, so a triangle is
    // hit from both sides.
    const float denom = Vector3::Dot(tri.Normal, segment);
    if (denom == 0.0f) return false;
    // `t` is the fraction of the segment covered. For a plane at x = 3 and a segment from 0 to 10
    // along x, a normal of (1, 0, 0) gives 3 / 10 and (2, 0, 0) gives 6 / 20, both 0.3.
    const float t = Vector3::Dot(tri.Normal, tri.A - mLocalOrigin) / denom;
    if (t < 0.0f || t > 1.0f) return false;
    const Vector3 p = mLocalOrigin + segment * t;
    // The point-in-triangle test of `Collisions`, on the edges and products kept with the triangle.
    if (tri.Denominator == 0.0f) return false;
    const Vector3 ep = p - tri.A;
    const float dpa = Vector3::Dot(ep, tri.EdgeB), dpb = Vector3::Dot(ep, tri.EdgeC);
    const float s = (tri.Daa * dpb - tri.Dab * dpa) / tri.Denominator;
    if (s < 0.0f || s > 1.0f) return false;
    const float u = (tri.Dbb * dpa - tri.Dab * dpb) / tri.Denominator;
    if (u < 0.0f || u > 1.0f) return false;
    // The third weight is what the others leave of 1. With u = 0.7 and s = 0.6 both pass their own
    // checks, but r = -0.3 puts the point outside.
    const float r = 1.0f - u - s;
    // Written as a negated test so that NaN fails. The earlier comparisons let NaN through, and it
    // carries into `r`.
    if (!(r >= 0.0f && r <= 1.0f)) return false;
    // Point and normal are still in mesh space and the distance is a placeholder; `Raycast`
    // completes all three.
    Result = {MeshShape, p, 0, tri.Normal.Normalized()};
    Hit = true;
    return true;
}

void BvhTriangleMeshShape::RaycastContext::Raycast(BvhTriangleMeshShape& meshShape, Vector3 origin,
                                                   Vector3 direction, float distance) {
    MeshShape = &meshShape;
    Origin = origin;
    Direction = direction;
    // The direction's length scales the reach and the reported distance, so both are true lengths
    // only for a unit direction.
    EndPoint = origin + direction * distance;
    Hit = false;
    // A miss must not hand back the previous cast's hit.
    Result = {};
    if (!meshShape.BVH) return;
    // The segment is carried into the mesh's space once, instead of every candidate triangle
    // into the world: crossings and barycentric tests come out the same under an affine map.
    const Engine::Transform& transform = meshShape.GetTransform();
    const Engine::Matrix4x4& toLocal = transform.WorldToLocalMatrix();
    mLocalOrigin = TransformPoint(toLocal, Origin);
    mLocalEnd = TransformPoint(toLocal, EndPoint);
    Engine::Bounds box;
    box.center = (mLocalOrigin + mLocalEnd) * 0.5f;
    const Vector3 half = (mLocalEnd - mLocalOrigin) * 0.5f;
    // A segment may run backwards, but extents must not be negative: from 6 to 2 the half is -2,
    // giving centre 4 and extent 2.
    box.extents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    IndexedTriangleMeshBVH& bvh = *meshShape.BVH;
    const Vector3 segment = mLocalEnd - mLocalOrigin;
    bvh.Query<false>(box, [&](int leaf, std::span<const int> items) {
        // Relies on the leaf's packed triangles lying in one run from `LeafFirstTriangle`. There
        // are three items per triangle, so six items mean two triangles.
        const IndexedTriangleMeshBVH::PackedTriangle* triangles =
            bvh.PackedTriangles().data() + bvh.LeafFirstTriangle(leaf);
        // Takes the first crossing in stored order, without comparing `t` between triangles.
        for (size_t i = 0; i < items.size() / 3; ++i)
            if (ProcessLocalTriangle(triangles[i], segment)) return true;
        return false;
    });
    if (Hit) {
        // The point must reach world space before the distance is measured, because `Origin` is a
        // world point. With a scale of 2 and both origins at zero, a local hit at 3 lies 6 away.
        Result.Point = TransformPoint(transform.LocalToWorldMatrix(), Result.Point);
        // A normal goes through the transpose of the world-to-local matrix.
        const auto& m = toLocal.m;
        const Vector3 n = Result.Normal;
        // Under a scale of 2 along x, a surface direction (1, -1, 0) becomes (2, -1, 0). The
        // normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to it.
        Result.Normal = Vector3(m[0][0] * n.x + m[0][1] * n.y + m[0][2] * n.z,
                                m[1][0] * n.x + m[1][1] * n.y + m[1][2] * n.z,
                                m[2][0] * n.x + m[2][1] * n.y + m[2][2] * n.z)
                            .Normalized();
        Result.Distance = Vector3::Dot(Result.Point - Origin, Direction);
    }
}

// Takes a triangle in world space, so its result needs no carrying back, unlike that of
// `ProcessLocalTriangle`. It reads the origin, end point and direction stored by `Raycast`, which
// must be set first.
bool BvhTriangleMeshShape::RaycastContext::ProcessTriangle(Vector3 a, Vector3 b, Vector3 c) {
    Plane plane = Plane::FromTriangle(a, b, c);
    Vector3 p;
    if (!Collisions::TestLineAgainstPlane(Origin, EndPoint, plane, p)) return false;
    if (!Collisions::TestPointInTriangle(p, a, b, c)) return false;
    Result = {MeshShape, p, Vector3::Dot(p - Origin, Direction), plane.Normal};
    Hit = true;
    return true;
}

void BvhTriangleMeshShape::OnDrawGizmosSelected() {
    if (TrackDebug::DisplayTrackCollision && BVH) {
        const Engine::Matrix4x4& m = GetTransform().LocalToWorldMatrix();
        // Reads the triangles straight from the nodes that exist, without a query. An edge shared
        // by two triangles is drawn once for each.
        for (const auto& node : BVH->Nodes)
            for (size_t i = 0; node.Exists && i + 2 < node.Items.size(); i += 3) {
                Vector3 a = m.MultiplyPoint3x4(BVH->Vertices[static_cast<size_t>(node.Items[i])]);
                Vector3 b = m.MultiplyPoint3x4(BVH->Vertices[static_cast<size_t>(node.Items[i + 1])]);
                Vector3 c = m.MultiplyPoint3x4(BVH->Vertices[static_cast<size_t>(node.Items[i + 2])]);
                DebugDraw::Line(a, b, Engine::Color::White());
                DebugDraw::Line(b, c, Engine::Color::White());
                DebugDraw::Line(c, a, Engine::Color::White());
            }
    }
    CollisionShape::OnDrawGizmosSelected();
}

} // namespace Tandor
