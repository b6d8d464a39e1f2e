/// Runs a race's stages, countdown and clock, puts the cars on the grid and takes the finish times.
#pragma once

#include "engine/core/Math.h"
#include "race/Player.h"
#include "race/RaceConfig.h"
#include "race/RaceStage.h"

#include <cstdint>
#include <vector>

namespace Tandor {

class RaceManager {
public:
    struct GridSlot {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation;
    };

    RaceStage Stage = RaceStage::GameOver;
    float StartTimer = 0; ///< Seconds of countdown left.
    RaceConfig Config;
    std::vector<GridSlot> StartGrid;

    /// Players in index order; their cars are borrowed.
    std::vector<Player>& Players() { return mPlayers; }
    int PlayerCount() const { return static_cast<int>(mPlayers.size()); }
    /// Null for an index out of range.
    Player* GetPlayer(int playerIndex);
    bool IsGameOver() const { return Stage == RaceStage::GameOver; }
    /// Whole milliseconds of race, truncated.
    int CurrentRaceTime() const;

    /// One player per configured racer, driving the given cars in order; a missing car leaves
    /// that player without one.
    void InitPlayers(const std::vector<VehicleController*>& cars);
    /// Back to the grid, clock at 0, inputs off with the brake held. Logs when there is no grid.
    void OnResetRace();
    /// Starts the countdown.
    void OnStartRace();
    /// Once per fixed step: countdown, clock, automatic game over.
    void PreTransformUpdateFixedUpdate();
    /// A car crossed the finish: the first crossing sets the time, to the hundredth below.
    void OnPlayerFinished(int playerIndex);
    void EnablePlayerInput();
    void DisablePlayerInput(bool forceBrake);
    /// Ends the race at once, inputs off with the brake held.
    void EndRace();

private:
    std::vector<Player> mPlayers;
    /// The clock counts whole fixed steps, so that adding 1/120 s in floats cannot drift.
    std::int64_t mRaceSteps = 0;
};

} // namespace Tandor
