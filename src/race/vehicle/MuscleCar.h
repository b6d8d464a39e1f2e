/// The game's car, built in code with its tuning: body, chassis hull, four wheels, car model and
/// its face to the physics simulation. The car's origin sits on the ground between its wheels.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class SceneObject;
}

namespace Tandor {

class Vehicle;
class VehicleController;

struct MuscleCar {
    Engine::SceneObject* Object = nullptr;
    VehicleController* Controller = nullptr;
    Vehicle* Physics = nullptr;

    /// A race-ready car at rest at the given pose.
    static MuscleCar Create(Engine::Vector3 position, Engine::Quaternion rotation);
};

} // namespace Tandor
