/*
 * Registers the leaderboard's row, view and controller types with the engine by name.
 */
#include "screens/menu/leaderboard/LeaderboardTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/leaderboard/LeaderboardController.h"
#include "screens/menu/leaderboard/LeaderboardEntryWidget.h"

namespace Tandor {

void RegisterLeaderboardTypes() {
    // The static's initialiser runs on the first call only, so later calls register nothing twice.
    static const bool registered = [] {
        Engine::RegisterComponent<LeaderboardEntryWidget>("LeaderboardEntryWidget");
        Engine::RegisterComponent<LeaderboardView>("LeaderboardView");
        Engine::RegisterAsset<LeaderboardController>("LeaderboardController");
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
