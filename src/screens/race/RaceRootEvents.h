/// The requests the pre-race screen posts up to the race root.
#pragma once

#include <string>

namespace Tandor {

struct StartRaceEvent {
    std::string TrackId;
    bool GoldMedalGhost = false;   ///< Race the track's gold ghost.
    bool TrackLegendGhost = false; ///< Race the track record's ghost.
};
struct QuitRaceEvent {};

} // namespace Tandor
