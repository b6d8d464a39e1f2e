/*
 * Finds what a ray or a chassis touches among the track's shapes: a box query on a spatial
 * partition gives candidates, and each is then tested according to its kind. Until
 * SetEnvironmentCollision has run, the queries return without a result. A chassis query collects
 * its candidates in a shared context, sorts composite walls towards the front and hands them one
 * by one to ProcessShape. Raycast ends at the first mesh hit, while RaycastNearest keeps the
 * smallest distance. Raycast and the chassis queries overwrite member contexts, so one call must
 * finish before the next of its kind starts.
 */
#include "physics/world/CollisionManager.h"

#include "physics/geometry/Collisions.h"
#include "physics/shapes/BoxShape.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/shapes/ChassisShape.h"
#include "physics/shapes/CompositeConvexHullShape.h"

#include <cstdint>

namespace Tandor {

using Engine::Vector3;

namespace {
constexpr int kGridCells = 32;
constexpr float kGridCellSize = 64.0f;

// Every item of the track hierarchy was handed in as a CollisionShape.
CollisionShape* AsShape(ICollisionShape* shape) {
    // The cast is unchecked, so a shape of another base would be misread here. Null stays null,
    // which is why callers test the result.
    return static_cast<CollisionShape*>(shape);
}

// Drops null entries and keeps the order of the rest, so an item's index can be lower than its
// index in the input.
std::vector<ICollisionShape*> AsItems(std::span<CollisionShape* const> shapes) {
    std::vector<ICollisionShape*> items;
    items.reserve(shapes.size());
    for (CollisionShape* s : shapes)
        if (s) items.push_back(s);
    return items;
}
} // namespace

void CollisionManager::SetEnvironmentCollision(std::span<CollisionShape* const> collisionShapes) {
    const std::vector<ICollisionShape*> items = AsItems(collisionShapes);
    // The hierarchy is built even when the grid is in use, because RaycastNearest reads it
    // directly.
    TrackBVH = CollisionShapeBVHBuilder().Create(items);
    // The switch is read here, so it must be set before this call for the grid to exist; otherwise
    // TrackPartition falls back to the hierarchy.
    if (UseTrackBVG) {
        TrackBVG = std::make_unique<CollisionShapeBVG>();
        TrackBVG->Build(items, kGridCells, kGridCellSize);
    }
    // Replaces any earlier field hierarchy with an empty one, so SetMagneticFields has to be
    // called after this method to have an effect.
    MagneticFieldBVH = CollisionShapeBVHBuilder().Create({});
}

void CollisionManager::SetMagneticFields(std::span<CollisionShape* const> magneticFields) {
    MagneticFieldBVH = CollisionShapeBVHBuilder().Create(AsItems(magneticFields));
}

ISpatialPartition<ICollisionShape*>* CollisionManager::TrackPartition() {
    if (UseTrackBVG && TrackBVG) return TrackBVG.get();
    return TrackBVH.get();
}

bool CollisionManager::Raycast(Vector3 origin, Vector3 direction, float distance, RaycastResult& result) {
    result = {};
    ISpatialPartition<ICollisionShape*>* partition = TrackPartition();
    if (!partition) return false;
    return CastThroughTrack(*partition, origin, direction, distance, result);
}

bool CollisionManager::CastThroughTrack(ISpatialPartition<ICollisionShape*>& track, Vector3 origin,
                                        Vector3 direction, float distance, RaycastResult& result) {
    ISpatialPartition<ICollisionShape*>* partition = &track;
    const Vector3 end = origin + direction * distance;
    Engine::Bounds box;
    box.center = (origin + end) * 0.5f;
    const Vector3 half = (end - origin) * 0.5f;
    // Extents must not be negative, whichever way the ray points. From (0,10,0) along (0,-1,0) for
    // 20, the end is (0,-10,0), the centre (0,0,0) and half (0,-10,0), which gives extents
    // (0,10,0).
    box.extents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    mRaycastContext.Reset(origin, direction, distance);
    auto visit = [this](std::span<ICollisionShape* const> shapes) {
        for (ICollisionShape* item : shapes) {
            CollisionShape* shape = AsShape(item);
            if (!shape || shape->Kind() != CollisionShape::Kinds::TriangleMesh) continue;
            auto& mesh = static_cast<BvhTriangleMeshShape&>(*shape);
            // This flag is separate from Collidable, which ProcessShape reads: a mesh can stop
            // rays without carrying the chassis, or the reverse.
            if (!mesh.HitByRaycast) continue;
            if (mesh.PerformRaycast(mRaycastContext.Origin, mRaycastContext.Direction,
                                    mRaycastContext.Distance, mRaycastContext.Result)) {
                mRaycastContext.Hit = true;
                // True ends the walk, so later meshes are not tested even if one lies closer to
                // the origin.
                return true;
            }
        }
        return false;
    };
    if (TrackBVH && partition == TrackBVH.get())
        TrackBVH->Query(box, [&](int, std::span<ICollisionShape* const> items) { return visit(items); });
    else
        partition->FindOverlapping(box, visit);
    if (mRaycastContext.Hit) result = mRaycastContext.Result;
    return mRaycastContext.Hit;
}

bool CollisionManager::RaycastNearest(Vector3 origin, Vector3 direction, float distance, uint32_t layerMask,
                                      RaycastResult& result) {
    result = {};
    if (!TrackBVH) return false;
    const Vector3 end = origin + direction * distance;
    Engine::Bounds box;
    box.center = (origin + end) * 0.5f;
    const Vector3 half = (end - origin) * 0.5f;
    box.extents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    bool hit = false;
    // Holds no meaning until hit is true, hence the check of hit before the comparison below.
    float best = 0;
    TrackBVH->Query(box, [&](int, std::span<ICollisionShape* const> items) {
        for (ICollisionShape* item : items) {
            CollisionShape* shape = AsShape(item);
            if (!shape || shape->Kind() != CollisionShape::Kinds::TriangleMesh) continue;
            const int layer = shape->GetSceneObject().Layer;
            // The range check comes before the shift, since shifting a 32-bit value by a negative
            // count or by 32 or more is undefined. Layer 3 tests bit value 8.
            if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
            auto& mesh = static_cast<BvhTriangleMeshShape&>(*shape);
            mesh.FindOverlapping(box, [&](Vector3 a, Vector3 b, Vector3 c) {
                const Plane plane = Plane::FromTriangle(a, b, c);
                Vector3 p;
                if (!Collisions::TestLineAgainstPlane(origin, end, plane, p) ||
                    !Collisions::TestPointInTriangle(p, a, b, c))
                    return false;
                // A true distance for a unit direction. For a direction of length 2 and a crossing
                // at origin + direction * 3, this gives 12, yet the order of hits along the ray
                // stays right.
                const float along = Vector3::Dot(p - origin, direction);
                // The strict comparison keeps the first triangle found when two are equally far,
                // as on a shared edge.
                if (!hit || along < best) {
                    hit = true;
                    best = along;
                    result = {&mesh, p, along, plane.Normal};
                }
                // False keeps the walk going after a hit too, because a nearer triangle may still
                // come.
                return false;
            });
        }
        return false;
    });
    return hit;
}

void CollisionManager::PerformChassisCollisionDetection(
    ChassisShape& chassisShape, CollisionManifold& ground, CollisionManifold& wall,
    FixedSizeArray<int>* chassisVerticesContactingGround,
    FixedSizeArray<CollisionShape*>* overlappingTriggers) {
    ISpatialPartition<ICollisionShape*>* partition = TrackPartition();
    if (!partition) return;
    mContactGeneratorContext.CalculateContacts(*partition, chassisShape, ground, wall,
                                               chassisVerticesContactingGround, overlappingTriggers);
}

void CollisionManager::PerformChassisCollisionDetection(ChassisShape& chassisShape,
                                                        CollisionTracker& tracker) {
    PerformChassisCollisionDetection(chassisShape, tracker.GroundManifold, tracker.WallManifold,
                                     &tracker.CollidingChassisVertices, &tracker.OverlappingTriggers);
}

void CollisionManager::GenerateContacts(ChassisShape& chassisShape, CollisionManifold& collisionManifold) {
    // Both roles share one manifold, so wall contacts also use up the space that CalculateContacts
    // checks after each shape.
    PerformChassisCollisionDetection(chassisShape, collisionManifold, collisionManifold, nullptr, nullptr);
}

// A negative value puts a first, a positive one puts b first, and zero leaves them as they are. A
// null shape counts as no composite.
int CollisionManager::ContactGeneratorContext::CollisionShapeComparer::Compare(const ICollisionShape* a,
                                                                               const ICollisionShape* b) {
    auto composite = [](const ICollisionShape* s) -> const CompositeConvexHullShape* {
        if (!s) return nullptr;
        const CollisionShape* shape = static_cast<const CollisionShape*>(s);
        return shape->Kind() == CollisionShape::Kinds::Composite
                   ? static_cast<const CompositeConvexHullShape*>(shape)
                   : nullptr;
    };
    const CompositeConvexHullShape* ca = composite(a);
    const CompositeConvexHullShape* cb = composite(b);
    const bool aWithSet = ca && ca->BVH;
    const bool bWithSet = cb && cb->BVH;
    if (aWithSet && bWithSet)
        return static_cast<int>(ca->BVH->CollisionMode) - static_cast<int>(cb->BVH->CollisionMode);
    if (aWithSet) return -1;
    if (!b) return 0;
    if (cb) return 1;
    return 0;
}

void CollisionManager::ContactGeneratorContext::CalculateContacts(
    ISpatialPartition<ICollisionShape*>& partition, ChassisShape& chassis, CollisionManifold& ground,
    CollisionManifold& wall, FixedSizeArray<int>* vertices, FixedSizeArray<CollisionShape*>* triggers) {
    // Kept for ProcessShape, which takes just the item. These are borrowed pointers to the
    // caller's objects and stay set after the query returns.
    ConvexHullShape = &chassis;
    GroundManifold = &ground;
    WallManifold = &wall;
    OverlappingTriggers = triggers;
    // The chassis does not move during the query: its box is found once for every shape.
    const Engine::Bounds chassisBounds = chassis.CalculateWorldBounds();
    BVHTriangleMeshContactGenerator.Reset(&chassis, &ground, vertices, chassisBounds);
    CompositeConvexHullContactGenerator.Reset(&chassis, &wall, chassisBounds);
    mIntersectingItemCount = 0;

    partition.FindOverlapping(chassisBounds, mIntersectingItems, mIntersectingItemCount);

    // Insertion sort: stable, and no allocation for at most 32 candidates.
    const auto count = static_cast<size_t>(mIntersectingItemCount);
    for (size_t i = 1; i < count; ++i) {
        ICollisionShape* item = mIntersectingItems[i];
        size_t j = i;
        // Strictly greater, so items that compare equal do not swap. With a mesh followed by a
        // wall that has a hull set, Compare gives 1: the mesh moves to slot 1 and the wall takes
        // slot 0.
        while (j > 0 && CollisionShapeComparer::Compare(mIntersectingItems[j - 1], item) > 0) {
            mIntersectingItems[j] = mIntersectingItems[j - 1];
            --j;
        }
        mIntersectingItems[j] = item;
    }

    for (int i = 0; i < mIntersectingItemCount; ++i) {
        // Order matters here: when a wall ends the query, the shapes behind it, ground meshes
        // included, add nothing to this query.
        if (ProcessShape(mIntersectingItems[static_cast<size_t>(i)])) break;
        // Tested after each shape, so the first candidate is handled even if the ground manifold
        // arrives full.
        if (!GroundManifold->HasSpace()) break;
    }
}

bool CollisionManager::ContactGeneratorContext::ProcessShape(ICollisionShape* item) {
    CollisionShape* shape = AsShape(item);
    if (!shape) return false;
    const HalfEdgeMesh* chassisHull = ConvexHullShape->ConvexHull();
    switch (shape->Kind()) {
    case CollisionShape::Kinds::TriangleMesh: {
        auto& mesh = static_cast<BvhTriangleMeshShape&>(*shape);
        if (mesh.Collidable) BVHTriangleMeshContactGenerator.Calculate(mesh);
        return false;
    }
    case CollisionShape::Kinds::Composite: {
        auto& composite = static_cast<CompositeConvexHullShape&>(*shape);
        // Must run before the return expression, which reads the state this call leaves in the
        // generator.
        CompositeConvexHullContactGenerator.Calculate(composite);
        // A wall that takes edge contacts ends the query once it collided, unless its last hull
        // tested collided through an edge pair.
        return composite.BVH &&
               composite.BVH->CollisionMode == ConvexHullBVH::CollisionModes::FacesAndEdges &&
               CompositeConvexHullContactGenerator.LastShapeCollided &&
               CompositeConvexHullContactGenerator.CollisionAlgorithm.LastSeparationQuery().FeatureType ==
                   Tandor::ConvexHullConvexHullCollisionAlgorithm::SeparationQuery::FeatureTypes::Face;
    }
    case CollisionShape::Kinds::Box: {
        auto& box = static_cast<BoxShape&>(*shape);
        if (!box.ConvexHull || box.ConvexHull->Empty() || !chassisHull) return false;
        if (box.Trigger) {
            // The cheap checks come first, so the hull test is skipped when the caller passed no
            // list or the list is full. A trigger adds no contacts either way.
            if (OverlappingTriggers && !OverlappingTriggers->Full() &&
                ConvexHullConvexHullCollisionAlgorithm.Overlap(
                    *box.ConvexHull, box.WorldTransform(), *chassisHull, ConvexHullShape->WorldTransform()))
                OverlappingTriggers->Add(&box);
        } else {
            // A solid box counts as a wall whatever side is touched: its contacts go to the wall
            // manifold, not the ground one.
            ConvexHullConvexHullCollisionAlgorithm.Test(
                *box.ConvexHull, box.WorldTransform(), *chassisHull, ConvexHullShape->WorldTransform(),
                *WallManifold, Tandor::ConvexHullConvexHullCollisionAlgorithm::Mode::All, {});
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace Tandor
