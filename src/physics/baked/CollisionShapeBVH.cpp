/*
 * Builds the hierarchy over live shapes by giving the generic builder a box for a set of shapes
 * and a way to split it.
 */
#include "physics/baked/CollisionShapeBVH.h"

namespace Tandor {

std::unique_ptr<CollisionShapeBVH> CollisionShapeBVHBuilder::Create(std::span<ICollisionShape* const> items) {
    auto bvh = std::make_unique<CollisionShapeBVH>();
    bvh->Nodes = CreateBVHNodes(std::vector<ICollisionShape*>(items.begin(), items.end()));
    bvh->Pack();
    return bvh;
}

Engine::Bounds CollisionShapeBVHBuilder::CalculateItemsAABB(const std::vector<ICollisionShape*>& items) {
    // Starting from the first real shape, not from a default box, keeps the default box out of the
    // union.
    bool first = true;
    Engine::Bounds box;
    for (ICollisionShape* shape : items) {
        if (!shape) continue;
        Engine::Bounds b = shape->CalculateWorldBounds();
        if (first)
            box = b;
        else
            box.Encapsulate(b);
        first = false;
    }
    return box;
}

void CollisionShapeBVHBuilder::PartitionItems(
    const std::vector<ICollisionShape*>& items, const Plane& plane,
    std::array<std::vector<ICollisionShape*>, NodeSplitCount>& out) {
    for (ICollisionShape* shape : items) {
        // A null entry is sorted by a default vector, so it still lands in one half and none is
        // lost.
        Engine::Vector3 centre = shape ? shape->CalculateWorldBounds().center : Engine::Vector3{};
        out[plane.CalculatePointSide(centre) == Plane::Side::Front ? 0 : 1].push_back(shape);
    }
}

} // namespace Tandor
