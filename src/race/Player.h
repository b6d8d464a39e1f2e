/// One racer of a loaded race: who, whether and when they finished, and their car.
#pragma once

#include <string>

namespace Tandor {

class VehicleController;

struct Player {
    std::string Id;
    std::string Name;
    int PlayerIndex = 0; ///< 0 is the local player.
    bool Finished = false;
    int FinishTime = 0;                      ///< Milliseconds; −1 once reset and not finished.
    VehicleController* Controller = nullptr; ///< Borrowed: the car lives in the race scene.
    /// The race lets this player's buttons reach the car.
    bool InputEnabled = false;
};

} // namespace Tandor
