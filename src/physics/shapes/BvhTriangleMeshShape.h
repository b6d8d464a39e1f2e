/// Ground: a baked triangle mesh with its hierarchy. The only kind of shape ray casts hit.
#pragma once

#include "physics/baked/IndexedTriangleMeshBVH.h"
#include "physics/shapes/CollisionShape.h"
#include "physics/world/RaycastResult.h"

#include "engine/scene/Handle.h"

#include <memory>

namespace Tandor {

class BvhTriangleMeshShape : public CollisionShape {
public:
    /// Receives one triangle's world corners in winding order; true stops the query.
    using ProcessTriangleCallback = FunctionRef<bool(Engine::Vector3, Engine::Vector3, Engine::Vector3)>;

    /// One ray cast's state, kept per shape so that a cast allocates nothing.
    class RaycastContext {
    public:
        BvhTriangleMeshShape* MeshShape = nullptr;
        Engine::Vector3 Origin, Direction, EndPoint;
        bool Hit = false;
        RaycastResult Result;

        void Raycast(BvhTriangleMeshShape& meshShape, Engine::Vector3 origin, Engine::Vector3 direction,
                     float distance);
        /// Tests one world triangle against the segment; true on a hit, which ends the query.
        bool ProcessTriangle(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c);

    private:
        bool ProcessLocalTriangle(const IndexedTriangleMeshBVH::PackedTriangle& triangle,
                                  Engine::Vector3 segment);
        Engine::Vector3 mLocalOrigin, mLocalEnd;
    };

    /// Shared baked data; empty when the shape has none (or it was refused on load).
    Engine::Handle<IndexedTriangleMeshBVH> BVH;
    bool Collidable = true;   ///< The chassis collides with this mesh.
    bool HitByRaycast = true; ///< Ray casts test this mesh.

    Kinds Kind() const override { return Kinds::TriangleMesh; }
    /// The root node's box; the zero box without data.
    Engine::Bounds LocalBounds() const override;
    Engine::Bounds CalculateWorldBounds() const override;
    /// Every triangle of the leaves overlapping a world box, in hierarchy order, in world space.
    /// Returns the node slots visited; 0 without data. Not re-entrant on one shape.
    int FindOverlapping(const Engine::Bounds& worldAABB, ProcessTriangleCallback callback);
    bool ProcessTriangleIndicies(std::span<const int> triangleIndicies);
    /// The first triangle crossed in hierarchy order (not the nearest), either side. On a miss the
    /// result is zeroed.
    bool PerformRaycast(Engine::Vector3 origin, Engine::Vector3 direction, float distance,
                        RaycastResult& result);

    static void Describe(Engine::FieldTable<BvhTriangleMeshShape>& fields) {
        fields.Base<CollisionShape>();
        fields.Add("BVH", &BvhTriangleMeshShape::BVH);
        fields.Add("Collidable", &BvhTriangleMeshShape::Collidable);
        fields.Add("HitByRaycast", &BvhTriangleMeshShape::HitByRaycast);
    }

protected:
    void OnDrawGizmosSelected() override;

private:
    ProcessTriangleCallback mProcessTriangleCallback;
    const Engine::Matrix4x4* mQueryMatrix = nullptr;
    RaycastContext mRaycastContext;
};

} // namespace Tandor
