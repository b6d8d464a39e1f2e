#include "backend/BackendTypes.h"

#include "backend/PlayFabDataDatabaseBinding.h"
#include "backend/PlayFabDataDatabaseConnection.h"
#include "backend/PlayFabInventoryDatabaseBinding.h"
#include "engine/scene/Template.h"

namespace Vantle::PlayFab {

void RegisterBackendTypes() {
    static const bool registered = [] {
        Engine::RegisterAsset<PlayFabDataDatabaseConnection>("PlayFabDataDatabaseConnection");
        Engine::RegisterAsset<PlayFabDataDatabaseBinding>("PlayFabDataDatabaseBinding");
        Engine::RegisterAsset<PlayFabInventoryDatabaseBinding>("PlayFabInventoryDatabaseBinding");
        Engine::RegisterAsset<PlayFabPlayerStatisticsDatabaseBinding>(
            "PlayFabPlayerStatisticsDatabaseBinding");
        return true;
    }();
    (void)registered;
}

} // namespace Vantle::PlayFab
