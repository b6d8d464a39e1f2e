/*
 * Registers the tutorial screens' view and controllers under the names that content uses for them,
 * together with the menu types.
 */
#include "screens/tutorial/TutorialTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/MenuTypes.h"
#include "screens/tutorial/ClickToContinueController.h"
#include "screens/tutorial/HUDActionController.h"
#include "screens/tutorial/PagedTutorialController.h"
#include "screens/tutorial/SubtitlesController.h"

namespace Tandor {

void RegisterTutorialTypes() {
    // The initialiser of a static local runs once, even when first calls coincide, so repeated
    // calls register nothing twice.
    static const bool registered = [] {
        RegisterMenuTypes();
        Engine::RegisterComponent<SubtitlesView>("SubtitlesView");
        Engine::RegisterAsset<SubtitlesController>("SubtitlesController");
        Engine::RegisterAsset<PagedTutorialController>("PagedTutorialController");
        Engine::RegisterAsset<ClickToContinueController>("ClickToContinueController");
        Engine::RegisterAsset<HUDActionController>("HUDActionController");
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
