#include "race/RaceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "race/vehicle/VehicleController.h"

namespace Tandor {

Player* RaceManager::GetPlayer(int playerIndex) {
    return playerIndex >= 0 && playerIndex < PlayerCount() ? &mPlayers[static_cast<size_t>(playerIndex)]
                                                           : nullptr;
}

int RaceManager::CurrentRaceTime() const {
    return static_cast<int>(mRaceSteps * 1000 / Engine::Time::FixedStepRate);
}

void RaceManager::InitPlayers(const std::vector<VehicleController*>& cars) {
    mPlayers.clear();
    for (size_t k = 0; k < Config.Players.size(); ++k) {
        Player player;
        player.Id = Config.Players[k].Id;
        player.Name = Config.Players[k].Name;
        player.PlayerIndex = static_cast<int>(k);
        player.Controller = k < cars.size() ? cars[k] : nullptr;
        if (player.Controller == nullptr)
            Engine::Log::Error("No car for player " + player.Id + " (" + Config.Players[k].VehicleId + ").");
        mPlayers.push_back(std::move(player));
    }
}

void RaceManager::OnResetRace() {
    Stage = RaceStage::GameOver;
    DisablePlayerInput(true);
    mRaceSteps = 0;
    const int n = static_cast<int>(StartGrid.size());
    if (n == 0) Engine::Log::Error("No Start Grid for track.");
    for (Player& player : mPlayers) {
        player.Finished = false;
        player.FinishTime = -1;
        if (n == 0 || player.Controller == nullptr) continue;
        // A negative offset still lands on a slot.
        int slot = ((player.PlayerIndex + Config.StartGridOffset) % n + n) % n;
        const GridSlot& at = StartGrid[static_cast<size_t>(slot)];
        player.Controller->SnapTo(at.Position, at.Rotation, 0);
    }
}

void RaceManager::OnStartRace() {
    Stage = RaceStage::Countdown;
    StartTimer = Config.RaceStartDuration;
}

void RaceManager::PreTransformUpdateFixedUpdate() {
    if (Stage == RaceStage::GameOver) return;
    bool allFinished = true;
    for (const Player& player : mPlayers)
        allFinished = allFinished && player.Finished;
    if (allFinished && Config.GameOverCondition == RaceConfig::GameOverType::Automatic) {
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
        return;
    }
    ++mRaceSteps;
}

void RaceManager::OnPlayerFinished(int playerIndex) {
    Player* player = GetPlayer(playerIndex);
    if (player == nullptr) return;
    if (!player->Finished) {
        player->Finished = true;
        player->FinishTime = CurrentRaceTime() / 10 * 10;
    }
    player->InputEnabled = false;
    if (player->Controller) {
        player->Controller->ClearInputs();
        player->Controller->Brake = 1;
    }
}

void RaceManager::EnablePlayerInput() {
    for (Player& player : mPlayers)
        player.InputEnabled = true;
}

void RaceManager::DisablePlayerInput(bool forceBrake) {
    for (Player& player : mPlayers) {
        if (player.Controller && player.InputEnabled) player.Controller->ClearInputs();
        player.InputEnabled = false;
        if (player.Controller) player.Controller->Brake = forceBrake ? 1.0f : 0.0f;
    }
}

void RaceManager::EndRace() {
    Stage = RaceStage::GameOver;
    DisablePlayerInput(true);
}

} // namespace Tandor
