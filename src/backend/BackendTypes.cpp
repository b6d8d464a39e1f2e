/*
 * Ties the backend's asset classes to fixed text names in the engine's asset registry, in a single
 * pass that later calls do not repeat.
 */
#include "backend/BackendTypes.h"

#include "backend/PlayFabDataDatabaseBinding.h"
#include "backend/PlayFabDataDatabaseConnection.h"
#include "backend/PlayFabInventoryDatabaseBinding.h"
#include "backend/PlayFabLeaderboardManager.h"
#include "backend/PlayFabPlayerProfile.h"
#include "backend/PlayFabStoreManager.h"
#include "engine/scene/Template.h"

namespace Vantle::PlayFab {

void RegisterBackendTypes() {
    // The initializer of a function-local static runs once, even if several threads make the first
    // call together, so calling again is harmless. Should a registration throw, the static stays
    // unset and the next call starts again from the first name.
    static const bool registered = [] {
        Engine::RegisterAsset<PlayFabDataDatabaseConnection>("PlayFabDataDatabaseConnection");
        Engine::RegisterAsset<PlayFabDataDatabaseBinding>("PlayFabDataDatabaseBinding");
        Engine::RegisterAsset<PlayFabInventoryDatabaseBinding>("PlayFabInventoryDatabaseBinding");
        Engine::RegisterAsset<PlayFabPlayerStatisticsDatabaseBinding>(
            "PlayFabPlayerStatisticsDatabaseBinding");
        Engine::RegisterAsset<PlayFabLeaderboardManager>("PlayFabLeaderboardManager");
        Engine::RegisterAsset<PlayFabPlayerProfile>("PlayFabPlayerProfile");
        Engine::RegisterAsset<PlayFabStoreManager>("PlayFabStoreManager");
        return true;
    }();
    (void)registered;
}

} // namespace Vantle::PlayFab
