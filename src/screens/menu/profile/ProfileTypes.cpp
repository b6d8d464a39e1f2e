/*
 * Registers the profile's views, region widget and page controllers with the engine by name.
 */
#include "screens/menu/profile/ProfileTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/profile/PlayerMedalsController.h"
#include "screens/menu/profile/PlayerProfileController.h"
#include "screens/menu/profile/RegionRatingWidget.h"

namespace Tandor {

void RegisterProfileTypes() {
    // The initialiser of a local static runs once, on the first call, so calling the function
    // again registers nothing twice.
    static const bool registered = [] {
        Engine::RegisterComponent<RegionRatingWidget>("RegionRatingWidget");
        // The details types come in through PlayerProfileController.h, which includes their
        // header.
        Engine::RegisterComponent<PlayerDetailsView>("PlayerDetailsView");
        Engine::RegisterComponent<PlayerMedalsView>("PlayerMedalsView");
        Engine::RegisterComponent<PlayerProfileView>("PlayerProfileView");
        Engine::RegisterAsset<PlayerDetailsController>("PlayerDetailsController");
        Engine::RegisterAsset<PlayerMedalsController>("PlayerMedalsController");
        Engine::RegisterAsset<PlayerProfileController>("PlayerProfileController");
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
