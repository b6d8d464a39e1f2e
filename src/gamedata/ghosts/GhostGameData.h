/// What the ghost store reads of the game data, and the one thing it writes back: the signed-in
/// player, the track results with their ghost status, the title's legend ghosts and upload server
/// build, and the running race session. The game data fills it in; tests give their own.
#pragma once

#include "gamedata/Globals.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vantle {
class Database;
}

namespace Tandor::Ghosts {

struct GhostTrackResult {
    std::string TrackId;
    int Time = -1;         ///< ms; −1 none.
    int VerifiedTime = -1; ///< ms of the ghost the server holds; −1 none.
    std::string DeviceId;  ///< The device that set the time.
    GhostStatus Status = GhostStatus::None;
};

/// A track's record ghost as the title data names it.
struct LegendGhostRecord {
    std::string Id; ///< The record holder's player id.
    std::string RaceType;
    std::string TrackId;
    int Time = 0; ///< ms.
};

class GhostGameData {
public:
    virtual ~GhostGameData() = default;

    virtual std::string PlayerId() const = 0;
    /// The player data, whose refreshes drive the sync status; null before it exists.
    virtual Vantle::Database* PlayerDatabase() const = 0;
    /// In the player data's order; none when the player data holds no track results.
    virtual std::optional<std::vector<GhostTrackResult>> TrackResults() const = 0;
    virtual void SetGhostStatus(const std::string& trackId, GhostStatus status) = 0;
    /// None when the title data has no legend-ghost map.
    virtual std::optional<std::vector<LegendGhostRecord>> LegendGhosts() const = 0;
    virtual std::string ServerBuildVersion() const = 0;
    virtual std::string ServerBuildRegion() const = 0;
    /// Track id and personal best (ms) of the open race session, if one is open.
    virtual std::optional<std::pair<std::string, int>> ActiveSessionBest() const = 0;
    /// Refreshes the player data's "Statistics" binding; `done` runs once, whatever the outcome.
    virtual void RefreshStatistics(std::function<void()> done) = 0;
};

} // namespace Tandor::Ghosts
