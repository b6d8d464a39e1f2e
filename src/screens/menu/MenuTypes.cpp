#include "screens/menu/MenuTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/dialogs/ApplicationQuitDialogController.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/leaderboard/LeaderboardTypes.h"
#include "screens/menu/missions/MissionsTypes.h"
#include "screens/menu/profile/ProfileTypes.h"
#include "screens/menu/selection/SelectionTypes.h"
#include "screens/widgets/WidgetTypes.h"

namespace Tandor {

void RegisterMenuTypes() {
    static const bool registered = [] {
        RegisterWidgetTypes();
        Engine::RegisterComponent<ConfirmDialogView>("ConfirmDialogView");
        Engine::RegisterComponent<SingleButtonDialogView>("SingleButtonDialogView");
        Engine::RegisterComponent<GenericLocalisedTextView>("GenericLocalisedTextView");
        Engine::RegisterComponent<ConnectivityOverlay>("ConnectivityOverlay");
        Engine::RegisterAsset<ConfirmDialogController>("ConfirmDialogController");
        Engine::RegisterAsset<ApplicationQuitDialogController>("ApplicationQuitDialogController");
        Engine::RegisterAsset<SingleButtonDialogController>("SingleButtonDialogController");
        Engine::RegisterAsset<GenericErrorOverlayController>("GenericErrorOverlayController");
        Engine::RegisterAsset<ConnectivityErrorOverlayController>("ConnectivityErrorOverlayController");
        RegisterSelectionTypes();
        RegisterMissionsTypes();
        RegisterLeaderboardTypes();
        RegisterProfileTypes();
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
