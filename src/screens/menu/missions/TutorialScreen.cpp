/*
 * Tells whether a screen is a tutorial still to be completed; a null or non-tutorial screen gives
 * false.
 */
#include "screens/menu/missions/TutorialScreen.h"

#include "framework/ui/UIViewController.h"

namespace Tandor {

bool TutorialPending(const Vantle::UIViewController* screen, const PlayerData& player) {
    const auto* tutorial = dynamic_cast<const ITutorialScreen*>(screen);
    return tutorial && !player.HasCompletedTutorial(tutorial->Tutorial());
}

} // namespace Tandor
