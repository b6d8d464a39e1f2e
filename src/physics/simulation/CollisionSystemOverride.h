/// Placed in a track scene to choose the race's collision system; a scene without one races with
/// `EngineColliders`.
#pragma once

#include "physics/simulation/CollisionSystems.h"

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Tandor {

class CollisionSystemOverride : public Engine::Component {
public:
    CollisionSystems CollisionSystem = CollisionSystems::MarkCollision;

    static void Describe(Engine::FieldTable<CollisionSystemOverride>& fields) {
        fields.Add("CollisionSystem", &CollisionSystemOverride::CollisionSystem);
    }
};

} // namespace Tandor
