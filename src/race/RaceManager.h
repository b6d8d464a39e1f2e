/// Runs a race's rules: makes the players and their cars from the configuration, puts them on the
/// start grid, counts the countdown down, runs the race clock in fixed steps, takes the finish
/// times and declares the race over. Stepped only by the race hub.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "race/Player.h"
#include "race/RaceConfig.h"
#include "race/RaceStage.h"
#include "track/Track.h"

#include <cstdint>
#include <vector>

namespace Tandor {

class RaceBehaviour;
class Track;

class RaceManager : public Engine::Component {
public:
    RaceStage Stage = RaceStage::GameOver;
    float StartTimer = 0; ///< Seconds of countdown left.
    Engine::Handle<Tandor::Track> Track;
    Tandor::RaceConfig RaceConfig;
    /// A player's car is the template whose name is the player's vehicle id.
    std::vector<Engine::Handle<Engine::Template>> VehiclePrefabs;

    /// Players in index order.
    std::vector<Player>& Players() { return mPlayers; }
    int PlayerCount() const { return static_cast<int>(mPlayers.size()); }
    /// Null for an index out of range.
    Player* GetPlayer(int playerIndex);
    bool IsGameOver() const { return Stage == RaceStage::GameOver; }
    /// Whole milliseconds of race, truncated.
    int CurrentRaceTime() const;
    /// The race clock in seconds.
    float CurrentRaceSeconds() const { return mCurrentRaceTime; }

    /// One player per configured racer, each in a new car made from its template. False, with
    /// the reason logged, when a vehicle id names no template: such a race cannot be driven.
    bool InitPlayers();
    void InitTrack(Tandor::Track* track) { Track = track; }
    bool OnRaceLoaded(const Tandor::RaceConfig& config, Tandor::Track* track);
    /// Back to the grid, clock at 0, inputs off with the brake held. Logs when there is no grid.
    void OnResetRace();
    /// Starts the countdown.
    void OnStartRace();
    /// The countdown is over: inputs on.
    void StartRace();
    /// Once per fixed step: countdown, clock, automatic game over.
    void PreTransformUpdateFixedUpdate();
    /// A car crossed the finish: the first crossing sets the time, to the hundredth below.
    void OnPlayerFinished(RaceBehaviour& behaviour);
    void EnablePlayerInput();
    void DisablePlayerInput(bool forceBrake);
    /// Ends the race at once, inputs off with the brake held.
    void EndRace();

    static void Describe(Engine::FieldTable<RaceManager>& fields);

private:
    std::vector<Player> mPlayers;
    /// The clock counts whole fixed steps, so that adding 1/120 s in floats cannot drift.
    std::int64_t mRaceSteps = 0;
    float mCurrentRaceTime = 0; ///< Seconds: the steps counted above times the step's length.
};

} // namespace Tandor
