#include "backend/BackendTypes.h"

#include "backend/PlayFabDataDatabaseBinding.h"
#include "backend/PlayFabDataDatabaseConnection.h"
#include "engine/scene/Template.h"

namespace Vantle::PlayFab {

void RegisterBackendTypes() {
    static const bool registered = [] {
        Engine::RegisterAsset<PlayFabDataDatabaseConnection>("PlayFabDataDatabaseConnection");
        Engine::RegisterAsset<PlayFabDataDatabaseBinding>("PlayFabDataDatabaseBinding");
        return true;
    }();
    (void)registered;
}

} // namespace Vantle::PlayFab
