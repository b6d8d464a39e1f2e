/// The hierarchy over a race's track shapes, built when the collision world is set up.
#pragma once

#include "physics/shapes/ICollisionShape.h"
#include "physics/spatial/BVHBuilder.h"
#include "physics/spatial/BoundingVolumeGrid.h"

namespace Tandor {

class CollisionShapeBVH : public BoundingVolumeHierarchy<ICollisionShape*> {};

/// Cuts by the centres of the shapes' world boxes.
class CollisionShapeBVHBuilder : public BVHBuilder<ICollisionShape*> {
public:
    std::unique_ptr<CollisionShapeBVH> Create(std::span<ICollisionShape* const> items);

protected:
    Engine::Bounds CalculateItemsAABB(const std::vector<ICollisionShape*>& items) override;
    void PartitionItems(const std::vector<ICollisionShape*>& items, const Plane& partitionPlane,
                        std::array<std::vector<ICollisionShape*>, NodeSplitCount>& partitionedItems) override;
};

/// The grid alternative over the same shapes.
class CollisionShapeBVG : public BoundingVolumeGrid<ICollisionShape*> {
protected:
    Engine::Bounds CalculateAABB(ICollisionShape* const& item) override {
        return item ? item->CalculateWorldBounds() : Engine::Bounds{};
    }
};

} // namespace Tandor
