/// What a ray cast into the collision world hit.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

class ICollisionShape;

struct RaycastResult {
    ICollisionShape* Shape = nullptr; ///< The ground mesh hit; borrowed from the collision world.
    Engine::Vector3 Point;            ///< World.
    float Distance = 0;               ///< (Point - origin) · direction: metres for a unit direction.
    Engine::Vector3 Normal;           ///< World, the hit triangle's winding normal.
};

} // namespace Tandor
