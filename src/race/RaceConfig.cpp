/*
 * Builds a configuration for a single racer; countdown, grid offset, colour, ghost and game-over
 * rule keep the defaults of the class.
 */
#include "race/RaceConfig.h"

namespace Tandor {

RaceConfig RaceConfig::CreateDefaultConfig(std::string_view trackId, std::string_view sceneName,
                                           std::string_view vehicleId, std::string_view raceType,
                                           std::string_view playerId, std::string_view playerDisplayName) {
    RaceConfig config;
    config.TrackId = trackId;
    config.SceneName = sceneName;
    config.RaceType = raceType;
    PlayerConfig player;
    player.Id = playerId;
    player.Name = playerDisplayName;
    player.VehicleId = vehicleId;
    // The views were copied into strings above, so the result does not depend on the caller's
    // buffers.
    config.Players.push_back(std::move(player));
    return config;
}

} // namespace Tandor
