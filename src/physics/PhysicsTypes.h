/// Registers the collision shapes, the collision-system choice and the baked collision data by
/// name, so that track scenes and content can name them.
#pragma once

namespace Tandor {

/// Safe to call more than once. Names: "BoxShape", "ChassisShape", "CompositeConvexHullShape",
/// "BvhTriangleMeshShape", "MagneticField", "CollisionSystemOverride", "IndexedTriangleMeshBVH",
/// "ConvexHullBVH", "MagneticFieldData".
void RegisterPhysicsTypes();

} // namespace Tandor
