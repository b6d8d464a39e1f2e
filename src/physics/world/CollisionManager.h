/// The game's collision world for one race: a hierarchy over the track's shapes, ray casts
/// against its ground meshes, and the broad phase and dispatch that turn a chassis into ground
/// contacts, wall contacts, touching corners and overlapped triggers. Built once; queries reuse
/// their contexts and allocate nothing.
#pragma once

#include "physics/baked/CollisionShapeBVH.h"
#include "physics/contacts/CollisionTracker.h"
#include "physics/contacts/ConvexHullCompositeConvexHullShapeContactGenerator.h"
#include "physics/contacts/ConvexHullTriangleMeshShapeContactGenerator.h"
#include "physics/world/RaycastResult.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace Tandor {

class CollisionShape;
class ChassisShape;

class CollisionManager {
public:
    /// Reused by every ray cast.
    struct RaycastContext {
        Engine::Vector3 Origin, Direction;
        float Distance = 0;
        bool Hit = false;
        RaycastResult Result;
        void Reset(Engine::Vector3 origin, Engine::Vector3 direction, float distance) {
            Origin = origin;
            Direction = direction;
            Distance = distance;
            Hit = false;
            Result = {};
        }
    };

    /// Reused by every chassis query.
    class ContactGeneratorContext {
    public:
        static constexpr int MaxIntersectingItemCount = 32;

        ChassisShape* ConvexHullShape = nullptr;
        CollisionManifold* GroundManifold = nullptr;
        CollisionManifold* WallManifold = nullptr;
        FixedSizeArray<CollisionShape*>* OverlappingTriggers = nullptr;
        ConvexHullTriangleMeshShapeContactGenerator BVHTriangleMeshContactGenerator;
        ConvexHullCompositeConvexHullShapeContactGenerator CompositeConvexHullContactGenerator;
        Tandor::ConvexHullConvexHullCollisionAlgorithm ConvexHullConvexHullCollisionAlgorithm;

        /// Composite walls with a hull set first (`FacesAndEdges` before `FacesOnly`), then the rest.
        struct CollisionShapeComparer {
            static int Compare(const ICollisionShape* a, const ICollisionShape* b);
        };

        void CalculateContacts(ISpatialPartition<ICollisionShape*>& partition, ChassisShape& chassis,
                               CollisionManifold& ground, CollisionManifold& wall,
                               FixedSizeArray<int>* chassisVerticesContactingGround,
                               FixedSizeArray<CollisionShape*>* overlappingTriggers);

        int IntersectingItemCount() const { return mIntersectingItemCount; }
        std::span<ICollisionShape* const> IntersectingItems() const {
            return std::span<ICollisionShape* const>(mIntersectingItems.data(),
                                                     static_cast<size_t>(mIntersectingItemCount));
        }

    private:
        /// True when the query must stop after this shape.
        bool ProcessShape(ICollisionShape* shape);

        int mIntersectingItemCount = 0;
        std::array<ICollisionShape*, MaxIntersectingItemCount> mIntersectingItems{};
    };

    CollisionManager() = default;

    std::unique_ptr<CollisionShapeBVH> TrackBVH; ///< Null until the world is built.
    std::unique_ptr<CollisionShapeBVG> TrackBVG; ///< Built and used only with `UseTrackBVG`.
    bool UseTrackBVG = false;
    std::unique_ptr<CollisionShapeBVH> MagneticFieldBVH;

    /// Builds the world from the track's shapes, in the given order. The shapes are borrowed and
    /// must outlive the world (they live in the race's track scene). Magnetic fields go into the
    /// track hierarchy like any shape and are ignored there; the field hierarchy stays empty.
    void SetEnvironmentCollision(std::span<CollisionShape* const> collisionShapes);
    /// Fills the magnetic-field hierarchy; the race never does, the field tools and tests do.
    void SetMagneticFields(std::span<CollisionShape* const> magneticFields);

    /// A segment from `origin` along `direction` for `distance`. The first ground-mesh hit in
    /// hierarchy order, not the nearest; false with a zeroed result on a miss or before the world
    /// is built. Must not be called from inside another ray cast. The same segment cast again
    /// under the same `StillTrackStamp` (other than 0) gets the same answer, bit for bit.
    bool Raycast(Engine::Vector3 origin, Engine::Vector3 direction, float distance, RaycastResult& result);

    /// The nearest crossing along the segment of any ground mesh whose object's layer is in
    /// `layerMask` (bit n for layer n), whatever its `HitByRaycast`: the plain nearest-hit ray the
    /// race uses to find the road when it puts a car back on the track. Slower than `Raycast`:
    /// it tests every triangle near the segment. False with a zeroed result on a miss.
    bool RaycastNearest(Engine::Vector3 origin, Engine::Vector3 direction, float distance, uint32_t layerMask,
                        RaycastResult& result);

    /// Appends the chassis's contacts to the manifolds (which the caller clears); the two lists
    /// may be null. Nothing happens before the world is built.
    void PerformChassisCollisionDetection(ChassisShape& chassisShape,
                                          CollisionManifold& groundCollisionManifold,
                                          CollisionManifold& wallCollisionManifold,
                                          FixedSizeArray<int>* chassisVerticesContactingGround,
                                          FixedSizeArray<CollisionShape*>* overlappingTriggers);
    void PerformChassisCollisionDetection(ChassisShape& chassisShape, CollisionTracker& collisionTracker);
    /// One manifold for ground and walls, no lists.
    void GenerateContacts(ChassisShape& chassisShape, CollisionManifold& collisionManifold);

    const ContactGeneratorContext& LastContactContext() const { return mContactGeneratorContext; }

    /// The simulation holds the track still for the length of a step: its meshes do not move and
    /// none is switched on or off. While held, `StillTrackStamp` is a number other than 0, new
    /// each time; outside it is 0. A caller may keep a cast's answer with the stamp and use it
    /// again for the same segment while the stamp stays.
    void SetTrackHeldStill(bool held) { mStillTrackStamp = held ? ++mStillTrackCount : 0; }
    const uint64_t& StillTrackStamp() const { return mStillTrackStamp; }

private:
    ISpatialPartition<ICollisionShape*>* TrackPartition();
    bool CastThroughTrack(ISpatialPartition<ICollisionShape*>& track, Engine::Vector3 origin,
                          Engine::Vector3 direction, float distance, RaycastResult& result);

    uint64_t mStillTrackStamp = 0;
    uint64_t mStillTrackCount = 0; ///< Times the track was held still.

    RaycastContext mRaycastContext;
    ContactGeneratorContext mContactGeneratorContext;
};

} // namespace Tandor
