#include "backend/BackendTypes.h"

#include "backend/PlayFabDataDatabaseConnection.h"
#include "engine/scene/Template.h"

namespace Vantle::PlayFab {

void RegisterBackendTypes() {
    static const bool registered = [] {
        Engine::RegisterAsset<PlayFabDataDatabaseConnection>("PlayFabDataDatabaseConnection");
        return true;
    }();
    (void)registered;
}

} // namespace Vantle::PlayFab
