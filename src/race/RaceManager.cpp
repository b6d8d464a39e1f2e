/*
 * Runs the race as a small state machine that goes from reset through countdown and race to game
 * over. OnRaceLoaded makes the players and has to come before OnResetRace, which places their
 * cars, and OnStartRace, which arms the countdown. The fixed step then does the rest: it turns
 * input on when the countdown runs out and counts the clock after that. Finishes arrive through
 * the callback that InitPlayers sets on a car's behaviour, and the next step reads the flags they
 * leave.
 */
#include "race/RaceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "track/Track.h"

namespace Tandor {

void RaceManager::Describe(Engine::FieldTable<RaceManager>& fields) {
    fields.Add("VehiclePrefabs", &RaceManager::VehiclePrefabs);
}

// The pointer leads into mPlayers, so it holds only until InitPlayers clears and refills the list.
Player* RaceManager::GetPlayer(int playerIndex) {
    return playerIndex >= 0 && playerIndex < PlayerCount() ? &mPlayers[static_cast<size_t>(playerIndex)]
                                                           : nullptr;
}

int RaceManager::CurrentRaceTime() const {
    // Multiplying before dividing keeps the part below a second: at 120 steps a second, 100 steps
    // give 100000 / 120 = 833.
    return static_cast<int>(mRaceSteps * 1000 / Engine::Time::FixedStepRate);
}

bool RaceManager::OnRaceLoaded(const Tandor::RaceConfig& config, Tandor::Track* track) {
    // Both are stored first, because InitPlayers reads the racers from RaceConfig and the reset
    // volume from Track.
    RaceConfig = config;
    Track = track;
    return InitPlayers();
}

bool RaceManager::InitPlayers() {
    mPlayers.clear();
    for (size_t k = 0; k < RaceConfig.Players.size(); ++k) {
        const Tandor::RaceConfig::PlayerConfig& config = RaceConfig.Players[k];
        const Engine::Template* prefab = nullptr;
        for (const Engine::Handle<Engine::Template>& candidate : VehiclePrefabs)
            if (candidate && candidate->Name == config.VehicleId) {
                prefab = candidate.TryGet();
                break;
            }
        Tandor::Vehicle* vehicle = nullptr;
        if (prefab != nullptr) vehicle = Engine::Instantiate(*prefab).GetComponent<Tandor::Vehicle>();
        // A car without a controller is refused just like a missing template.
        if (vehicle == nullptr || !vehicle->_controller) {
            Engine::Log::Error("No car template \"" + config.VehicleId + "\" with a vehicle for player " +
                               config.Id + ".");
            // A race that cannot be driven keeps none of its cars.
            if (vehicle) Engine::Object::Destroy(&vehicle->GetSceneObject());
            // The refused car was not in the list yet, so it went separately above. Those in the
            // list have a vehicle, since a player is added only after the check.
            for (Player& made : mPlayers)
                Engine::Object::Destroy(&made.Vehicle->GetSceneObject());
            mPlayers.clear();
            return false;
        }
        Player player;
        player.Id = config.Id;
        player.Name = config.Name;
        player.PlayerIndex = static_cast<int>(k);
        player.Vehicle = vehicle;
        if (RaceBehaviour* behaviour = vehicle->Behaviour()) {
            behaviour->PlayerIndex = player.PlayerIndex;
            // The callback captures this manager, so the manager must still exist when a car
            // reports its finish. OnPlayerFinished finds the player again by the index stored just
            // above.
            behaviour->OnFinished = [this](RaceBehaviour& b) { OnPlayerFinished(b); };
            if (Track) behaviour->TrackBounds = Track->ResetVolume;
        }
        mPlayers.push_back(std::move(player));
    }
    return true;
}

void RaceManager::OnResetRace() {
    // GameOver doubles as the waiting state: the fixed step returns at once until OnStartRace sets
    // the countdown.
    Stage = RaceStage::GameOver;
    DisablePlayerInput(true);
    mRaceSteps = 0;
    mCurrentRaceTime = 0;
    const int n = Track ? static_cast<int>(Track->StartGrid.size()) : 0;
    if (n == 0) Engine::Log::Error("No Start Grid for track.");
    for (Player& player : mPlayers) {
        player.Finished = false;
        player.FinishTime = -1;
        // Without a grid or a car the results are still cleared; only the placing is skipped.
        if (n == 0 || player.Vehicle == nullptr) continue;
        // A negative offset still lands on a slot.
        const int slot = ((player.PlayerIndex + RaceConfig.StartGridOffset) % n + n) % n;
        // With 4 slots, player 0 and offset -1 give (-1 + 4) % 4 = 3, the last slot. With more
        // players than slots, some share one.
        const Engine::Handle<Engine::SceneObject>& at = Track->StartGrid[static_cast<size_t>(slot)];
        if (!at) {
            Engine::Log::Error("Start grid slot " + std::to_string(slot) + " is missing.");
            continue;
        }
        const Engine::Transform& t = at->GetTransform();
        player.Vehicle->SnapTo(t.Position(), t.Rotation(), SpeedUnit(0));
    }
}

void RaceManager::OnStartRace() {
    Stage = RaceStage::Countdown;
    StartTimer = RaceConfig.RaceStartDuration;
}

// Enters the race without touching StartTimer; a countdown that runs out in the fixed step makes
// the same change by itself.
void RaceManager::StartRace() {
    Stage = RaceStage::Race;
    EnablePlayerInput();
}

void RaceManager::PreTransformUpdateFixedUpdate() {
    if (Stage == RaceStage::GameOver) return;
    // An empty player list leaves this true, so an Automatic race without players ends on its
    // first step.
    bool allFinished = true;
    for (const Player& player : mPlayers)
        allFinished = allFinished && player.Finished;
    if (allFinished && RaceConfig.GameOverCondition == Tandor::RaceConfig::GameOverType::Automatic) {
        Stage = RaceStage::GameOver;
        return;
    }
    if (Stage == RaceStage::Countdown) {
        StartTimer -= Engine::Time::FixedDeltaTime();
        if (StartTimer <= 0) {
            Stage = RaceStage::Race;
            StartTimer = 0;
            EnablePlayerInput();
        }
        // The step that ends the countdown returns here too, so the clock first moves on the step
        // after it.
        return;
    }
    ++mRaceSteps;
    mCurrentRaceTime = static_cast<float>(static_cast<double>(mRaceSteps) / Engine::Time::FixedStepRate);
}

void RaceManager::OnPlayerFinished(RaceBehaviour& behaviour) {
    Player* player = GetPlayer(behaviour.PlayerIndex);
    if (player != nullptr && !player->Finished) {
        player->Finished = true;
        // Integer division drops the last digit: 83337 / 10 * 10 = 83330.
        player->FinishTime = CurrentRaceTime() / 10 * 10;
    }
    behaviour.DisableInput(true);
}

void RaceManager::EnablePlayerInput() {
    for (Player& player : mPlayers)
        if (RaceBehaviour* behaviour = player.Behaviour()) behaviour->EnableInput();
}

void RaceManager::DisablePlayerInput(bool forceBrake) {
    for (Player& player : mPlayers)
        if (RaceBehaviour* behaviour = player.Behaviour()) behaviour->DisableInput(forceBrake);
}

// Finish results are left alone, so a racer still driving keeps the -1 set by OnResetRace.
void RaceManager::EndRace() {
    Stage = RaceStage::GameOver;
    DisablePlayerInput(true);
}

} // namespace Tandor
