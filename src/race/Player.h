/// One racer of a loaded race: who, whether and when they finished, and their car.
#pragma once

#include <string>

namespace Engine {
class Transform;
}

namespace Tandor {

class RaceBehaviour;
class Vehicle;
class VehicleController;
class VehicleEffectsPart;

struct Player {
    std::string Id;
    std::string Name;
    int PlayerIndex = 0; ///< 0 is the local player.
    bool Finished = false;
    int FinishTime = 0; ///< Milliseconds; −1 once reset and not finished.
    /// Borrowed: the car lives in the race scene.
    Tandor::Vehicle* Vehicle = nullptr;

    RaceBehaviour* Behaviour() const;
    Engine::Transform* Transform() const;
    VehicleController* Controller() const;
    VehicleEffectsPart* Effects() const;
    /// Driven by a person: the race rules are exactly the human kind.
    bool IsHuman() const;
};

} // namespace Tandor
