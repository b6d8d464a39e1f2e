/*
 * Registers the daily mission widgets and view as components and their controller as an asset,
 * each under a string equal to its class name.
 */
#include "screens/menu/missions/MissionsTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/missions/DailyMissionEntryWidget.h"
#include "screens/menu/missions/DailyMissionOverlayWidget.h"
#include "screens/menu/missions/DailyMissionRewardWidget.h"
#include "screens/menu/missions/DailyMissionsController.h"

namespace Tandor {

void RegisterMissionsTypes() {
    // The initialiser of the static runs on the first call alone, so calling again registers
    // nothing twice.
    static const bool registered = [] {
        Engine::RegisterComponent<DailyMissionEntryWidget>("DailyMissionEntryWidget");
        Engine::RegisterComponent<DailyMissionRewardWidget>("DailyMissionRewardWidget");
        Engine::RegisterComponent<DailyMissionOverlayWidget>("DailyMissionOverlayWidget");
        Engine::RegisterComponent<DailyMissionsView>("DailyMissionsView");
        Engine::RegisterAsset<DailyMissionsController>("DailyMissionsController");
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
