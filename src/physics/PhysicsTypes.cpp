/*
 * Binds the physics types to the text names under which the engine's type registry knows them.
 */
#include "physics/PhysicsTypes.h"

#include "physics/shapes/BoxShape.h"
#include "physics/shapes/BvhTriangleMeshShape.h"
#include "physics/shapes/ChassisShape.h"
#include "physics/shapes/CompositeConvexHullShape.h"
#include "physics/shapes/MagneticField.h"
#include "physics/simulation/CollisionSystemOverride.h"

#include "engine/core/fields/TypeRegistry.h"

namespace Tandor {

void RegisterPhysicsTypes() {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    // The string is independent of the C++ class name. Content refers to the string, so renaming a
    // class must leave it as it is, or scenes already saved with the old name no longer match a
    // registered type.
    registry.Register<BoxShape>("BoxShape");
    registry.Register<ChassisShape>("ChassisShape");
    registry.Register<CompositeConvexHullShape>("CompositeConvexHullShape");
    registry.Register<BvhTriangleMeshShape>("BvhTriangleMeshShape");
    registry.Register<MagneticField>("MagneticField");
    registry.Register<CollisionSystemOverride>("CollisionSystemOverride");
    registry.Register<IndexedTriangleMeshBVH>("IndexedTriangleMeshBVH");
    registry.Register<ConvexHullBVH>("ConvexHullBVH");
    registry.Register<MagneticFieldData>("MagneticFieldData");
}

} // namespace Tandor
