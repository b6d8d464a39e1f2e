/// What to race: the track scene, the race type, who drives which car, the countdown, the ghost to
/// race against and when the race is over.
#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tandor {

class RaceConfig {
public:
    enum class GameOverType { Automatic = 0, Manual = 1 };

    struct PlayerConfig {
        std::string Id;        ///< Backend player id.
        std::string Name;      ///< Shown on the car.
        std::string VehicleId; ///< Name of the car template.
        Engine::Color Color{0, 1, 0, 1};
    };

    GameOverType GameOverCondition = GameOverType::Automatic;
    float RaceStartDuration = 3; ///< Seconds of countdown.
    int StartGridOffset = 0;     ///< Player k starts on slot (k + offset) modulo the slots.
    std::vector<PlayerConfig> Players;
    std::string TrackId;
    std::string SceneName;
    std::string RaceType = "Campaign"; ///< "Tutorial", "Campaign" or "Tournament…".
    std::string CustomGhostId;         ///< Empty for no ghost.

    static RaceConfig CreateDefaultConfig(std::string_view trackId, std::string_view sceneName,
                                          std::string_view vehicleId, std::string_view raceType,
                                          std::string_view playerId, std::string_view playerDisplayName);

    bool IsCampaignRace() const { return RaceType == "Campaign"; }
    bool IsTournamentRace() const { return RaceType.starts_with("Tournament"); }
};

} // namespace Tandor
