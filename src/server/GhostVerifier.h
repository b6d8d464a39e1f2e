/// Judges an uploaded ghost against what the player announced and what the server stored, and
/// against what a car can do: a run from the track's grid to its finish, a frame for every step,
/// and no step longer than the fastest car could drive.
#pragma once

#include "race/ghosts/format/Ghost.h"
#include "server/PlayerState.h"
#include "server/ServerSettings.h"
#include "server/TitleRules.h"

#include <string>

namespace Tandor {

/// The decimal reply of the upload server; the numbers are fixed.
enum class UploadVerdict { InvalidVersion = 0, DataMismatch = 1, Cheat = 2, ServerFailure = 3, Success = 4 };

namespace GhostVerifier {

/// Whether the ghost may be kept as the player's verified run. reason says why not.
UploadVerdict Judge(const Ghost& ghost, const PlayerState& player, const TitleRules& title,
                    const ServerSettings& settings, std::string* reason);

/// The content key of a player's ghost: one per player, track and race type.
std::string PlayerGhostKey(const std::string& playerId, const std::string& raceType,
                           const std::string& trackId);
/// The content key of a track's legend ghost.
std::string LegendGhostKey(const std::string& raceType, const std::string& trackId,
                           const std::string& playerId, int time);
std::string Base64(std::string_view bytes);

} // namespace GhostVerifier
} // namespace Tandor
