/// Draws a box hierarchy as wire cubes: every node, one level, or only leaves; and the leaves
/// overlapping a box in yellow.
#pragma once

#include "physics/baked/CollisionShapeBVH.h"
#include "physics/tools/DebugDraw.h"

namespace Tandor {

// Keeps only display settings; the hierarchy and its matrix arrive with each call, so the drawer
// owns nothing and a null hierarchy draws nothing.
template <typename T>
class BVHDebugDrawer {
public:
    bool DrawBVH = false;
    bool DrawBVHLeafNodesOnly = false;
    int DrawBVHDepth = -1; ///< -1 every level; otherwise only that level.

    void DrawBVHWithGizmos(const Engine::Matrix4x4& localToWorldMatrix,
                           const BoundingVolumeHierarchy<T>* bvh) const {
        if (!DrawBVH || !bvh) return;
        const auto& nodes = bvh->GetNodes();
        size_t first = 0, last = nodes.size();
        // Level d fills slots 2^d - 1 up to 2^(d+1) - 2, so depth 2 gives first = 3 and last = 7,
        // slots 3 to 6. A level beyond the array leaves first at or above last, and the loop does
        // not run.
        if (DrawBVHDepth >= 0) {
            // Keeps both shifts below within 32 bits.
            if (DrawBVHDepth >= 31) return;
            first = (size_t{1} << DrawBVHDepth) - 1;
            last = std::min(nodes.size(), (size_t{1} << (DrawBVHDepth + 1)) - 1);
        }
        for (size_t i = first; i < last; ++i) {
            const auto& node = nodes[i];
            if (!node.Exists || (DrawBVHLeafNodesOnly && !node.IsLeaf())) continue;
            DebugDraw::WireBounds(localToWorldMatrix, node.AABB, Engine::Color::White());
        }
    }

    // The box must be in the hierarchy's local space, as the node boxes are. DrawBVH and the other
    // settings have no effect here.
    void DrawOverlappingWithGizmos(const Engine::Bounds& aabb, const Engine::Matrix4x4& localToWorldMatrix,
                                   BoundingVolumeHierarchy<T>* bvh) const {
        if (!bvh) return;
        std::vector<int> overlapping;
        bvh->FindOverlappingNodes(aabb, overlapping, true);
        for (int i : overlapping)
            DebugDraw::WireBounds(localToWorldMatrix, bvh->GetNodes()[static_cast<size_t>(i)].AABB,
                                  {1, 0.92f, 0.016f});
    }
};

using CollisionShapeBVHDebugDrawer = BVHDebugDrawer<ICollisionShape*>;
using ConvexHullBVHDebugDrawer = BVHDebugDrawer<int>;
using IndexedTriangleMeshBVHDebugDrawer = BVHDebugDrawer<int>;

} // namespace Tandor
