/*
 * Registers the components and controllers of the tier and track selection screens under fixed
 * names. It also declares the content that two of the controllers need. One function does all of
 * it, and calling that function again changes nothing.
 */
#include "screens/menu/selection/SelectionTypes.h"

#include "engine/scene/Template.h"
#include "framework/content/ContentNeeds.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/menu/selection/SkillRatingWidget.h"
#include "screens/menu/selection/TierRatingWidget.h"
#include "screens/menu/selection/TrackButton.h"
#include "screens/menu/selection/TrackSelectController.h"

namespace Tandor {

void RegisterSelectionTypes() {
    // A function-local static is initialised once, so the lambda runs on the first call and later
    // calls skip it. The stored value itself carries no meaning.
    static const bool registered = [] {
        Engine::RegisterComponent<SkillRatingWidget>("SkillRatingWidget");
        Engine::RegisterComponent<TierRatingWidget>("TierRatingWidget");
        Engine::RegisterComponent<RegionTierButton>("RegionTierButton");
        Engine::RegisterComponent<TrackButton>("TrackButton");
        Engine::RegisterComponent<RegionTierSelectView>("RegionTierSelectView");
        Engine::RegisterComponent<TrackSelectView>("TrackSelectView");
        Engine::RegisterAsset<RegionTierSelectController>("RegionTierSelectController");
        Engine::RegisterAsset<TrackSelectController>("TrackSelectController");
        Engine::RegisterAsset<TrackUnlockDialogController>("TrackUnlockDialogController");
        // Both are screens that transitions name, though neither has needs of its own.
        Vantle::ContentDeclarations::AddNeeds<TrackSelectController>(
            [](const TrackSelectController& list, Vantle::ContentNeeds& needs) { needs.Screen(list.Name); });
        Vantle::ContentDeclarations::AddNeeds<TrackUnlockDialogController>(
            [](const TrackUnlockDialogController& dialog, Vantle::ContentNeeds& needs) {
                // The dialog's text is looked up by id in code when it opens, so the string is
                // declared here beside the screen name.
                needs.Screen(dialog.Name).String(TrackUnlockDialogController::TrackUnlockStringId);
            });
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
