/// A pair of wheels that may be driven and may steer.
#pragma once

#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Tandor {

class WheelController;

struct Axle {
    Engine::Handle<Engine::SceneObject> ContactPointLeft; ///< Where effects touch the road.
    Engine::Handle<Engine::SceneObject> ContactPointRight;
    WheelController* LeftWheel = nullptr; ///< Borrowed: wheels live on child objects of the car.
    WheelController* RightWheel = nullptr;
    bool Power = false; ///< Driven.
    bool Steer = false;
};

} // namespace Tandor
