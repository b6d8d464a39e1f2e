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
    if (!BVH || BVH->Nodes.empty()) return {};
    return ShapeTransform::Transform(GetTransform().LocalToWorldMatrix(), LocalBounds());
}

int BvhTriangleMeshShape::FindOverlapping(const Engine::Bounds& worldAABB, ProcessTriangleCallback callback) {
    if (!BVH) return 0;
    mProcessTriangleCallback = callback;
    mQueryMatrix = &GetTransform().LocalToWorldMatrix();
    Engine::Bounds local = ShapeTransform::Transform(GetTransform().WorldToLocalMatrix(), worldAABB);
    int visited = BVH->Query(local, [this](int, const IndexedTriangleMeshBVH::Node& node) {
        return ProcessTriangleIndicies(node.Items);
    });
    mProcessTriangleCallback = {};
    mQueryMatrix = nullptr;
    return visited;
}

bool BvhTriangleMeshShape::ProcessTriangleIndicies(std::span<const int> indices) {
    if (!mProcessTriangleCallback || !BVH) return false;
    const Engine::Matrix4x4& m = mQueryMatrix ? *mQueryMatrix : GetTransform().LocalToWorldMatrix();
    const auto& vertices = BVH->Vertices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = m.MultiplyPoint3x4(vertices[static_cast<size_t>(indices[i])]);
        Vector3 b = m.MultiplyPoint3x4(vertices[static_cast<size_t>(indices[i + 1])]);
        Vector3 c = m.MultiplyPoint3x4(vertices[static_cast<size_t>(indices[i + 2])]);
        if (mProcessTriangleCallback(a, b, c)) return true;
    }
    return false;
}

bool BvhTriangleMeshShape::PerformRaycast(Vector3 origin, Vector3 direction, float distance,
                                          RaycastResult& result) {
    mRaycastContext.Raycast(*this, origin, direction, distance);
    result = mRaycastContext.Result;
    return mRaycastContext.Hit;
}

void BvhTriangleMeshShape::RaycastContext::Raycast(BvhTriangleMeshShape& meshShape, Vector3 origin,
                                                   Vector3 direction, float distance) {
    MeshShape = &meshShape;
    Origin = origin;
    Direction = direction;
    EndPoint = origin + direction * distance;
    Engine::Bounds box =
        Engine::Bounds::FromMinMax(Vector3::Min(Origin, EndPoint), Vector3::Max(Origin, EndPoint));
    Hit = false;
    // A miss must not hand back the previous cast's hit.
    Result = {};
    meshShape.FindOverlapping(box,
                              [this](Vector3 a, Vector3 b, Vector3 c) { return ProcessTriangle(a, b, c); });
}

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
