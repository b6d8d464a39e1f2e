/// One contact between a car and the world.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

struct Contact {
    Engine::Vector3 Point;  ///< World space.
    Engine::Vector3 Normal; ///< World, unit: the way the car must move to separate.
    float Depth = 0;        ///< Metres; negative is penetration, 0 touching.
};

} // namespace Tandor
