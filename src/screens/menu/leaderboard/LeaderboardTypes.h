/// Makes the leaderboard screen and its rows known to content.
#pragma once

namespace Tandor {

void RegisterLeaderboardTypes();

} // namespace Tandor
