/// What every collision shape reports: its surface, and its box in local and in world space.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

enum class SurfaceTypes { Asphalt = 0, Grass = 1 };

class ICollisionShape {
public:
    virtual ~ICollisionShape() = default;
    virtual SurfaceTypes SurfaceType() const = 0;
    virtual Engine::Bounds LocalBounds() const = 0;
    virtual Engine::Bounds CalculateWorldBounds() const = 0;
};

} // namespace Tandor
