/*
 * Registers the menus' views, widgets and controllers under the names content uses for them. One
 * function does it all: the shared widgets come first, then the dialogs, the groups that have
 * their own registration functions, and the remaining screens. A guard makes the whole list run
 * once, however often the function is called.
 */
#include "screens/menu/MenuTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/account/LogOutController.h"
#include "screens/menu/account/ReportUserDialogController.h"
#include "screens/menu/account/SetDisplayNameDialogController.h"
#include "screens/menu/account/SocialOptionsController.h"
#include "screens/menu/dialogs/ApplicationQuitDialogController.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/hub/HubController.h"
#include "screens/menu/hub/PlayerInfoBarController.h"
#include "screens/menu/leaderboard/LeaderboardTypes.h"
#include "screens/menu/missions/MissionsTypes.h"
#include "screens/menu/options/GameplayOptionsController.h"
#include "screens/menu/options/InfoTabController.h"
#include "screens/menu/options/OptionsController.h"
#include "screens/menu/profile/ProfileTypes.h"
#include "screens/menu/root/MenuRootController.h"
#include "screens/menu/selection/SelectionTypes.h"
#include "screens/menu/signin/InitialAuthenticationController.h"
#include "screens/menu/signin/InitialLoadController.h"
#include "screens/menu/store/PurchaseItemConfirmDialogController.h"
#include "screens/menu/store/PurchaseRefillableCurrencyDialogController.h"
#include "screens/menu/store/StoreController.h"
#include "screens/menu/store/VIPUpgradeConfirmDialogController.h"
#include "screens/widgets/WidgetTypes.h"

namespace Tandor {

void RegisterMenuTypes() {
    // The static is initialised on the first call, and another thread calling meanwhile waits for
    // it to finish. Nothing called in here may call `RegisterMenuTypes` again, because re-entering
    // an initialisation in progress is undefined. If a registration throws, the static stays unset
    // and the next call starts the list from the top.
    static const bool registered = [] {
        RegisterWidgetTypes();
        // The template argument picks the C++ type and the string is the name content knows it by.
        // The compiler does not compare the two, so renaming a class leaves its content name alone
        // until the string is changed as well.
        Engine::RegisterComponent<ConfirmDialogView>("ConfirmDialogView");
        Engine::RegisterComponent<SingleButtonDialogView>("SingleButtonDialogView");
        Engine::RegisterComponent<GenericLocalisedTextView>("GenericLocalisedTextView");
        Engine::RegisterComponent<ConnectivityOverlay>("ConnectivityOverlay");
        // Controllers are registered as assets, while the views and widgets they work with are
        // registered as components. A new screen with a view of its own needs one entry of each
        // kind.
        Engine::RegisterAsset<ConfirmDialogController>("ConfirmDialogController");
        Engine::RegisterAsset<ApplicationQuitDialogController>("ApplicationQuitDialogController");
        Engine::RegisterAsset<SingleButtonDialogController>("SingleButtonDialogController");
        Engine::RegisterAsset<GenericErrorOverlayController>("GenericErrorOverlayController");
        Engine::RegisterAsset<ConnectivityErrorOverlayController>("ConnectivityErrorOverlayController");
        // These four areas keep their lists in functions of their own, called inside the guard so
        // that one call covers them too.
        RegisterSelectionTypes();
        RegisterMissionsTypes();
        RegisterLeaderboardTypes();
        RegisterProfileTypes();
        Engine::RegisterComponent<LoginView>("LoginView");
        Engine::RegisterComponent<PlayerInfoBarView>("PlayerInfoBarView");
        Engine::RegisterComponent<HubView>("HubView");
        Engine::RegisterComponent<OptionsTabView>("OptionsTabView");
        Engine::RegisterComponent<GameplayOptionsView>("GameplayOptionsView");
        Engine::RegisterComponent<InfoOptionsView>("InfoOptionsView");
        Engine::RegisterComponent<PurchaseRefillableCurrencyDialogView>(
            "PurchaseRefillableCurrencyDialogView");
        Engine::RegisterAsset<InitialLoadController>("InitialLoadController");
        Engine::RegisterAsset<InitialAuthenticationController>("InitialAuthenticationController");
        Engine::RegisterAsset<MenuRootController>("MenuRootController");
        Engine::RegisterAsset<PlayerInfoBarController>("PlayerInfoBarController");
        Engine::RegisterAsset<HubController>("HubController");
        Engine::RegisterAsset<OptionsController>("OptionsController");
        Engine::RegisterAsset<GameplayOptionsController>("GameplayOptionsController");
        Engine::RegisterAsset<InfoTabController>("InfoTabController");
        Engine::RegisterAsset<PurchaseRefillableCurrencyDialogController>(
            "PurchaseRefillableCurrencyDialogController");
        // The store's widgets and views are components, and the store screen and its two dialogs
        // below are assets.
        Engine::RegisterComponent<StoreItemWidget>("StoreItemWidget");
        Engine::RegisterComponent<VIPStoreItemWidget>("VIPStoreItemWidget");
        Engine::RegisterComponent<StoreView>("StoreView");
        Engine::RegisterComponent<PurchaseItemDialogView>("PurchaseItemDialogView");
        Engine::RegisterAsset<StoreController>("StoreController");
        Engine::RegisterAsset<PurchaseItemConfirmDialogController>("PurchaseItemConfirmDialogController");
        Engine::RegisterAsset<VIPUpgradeConfirmDialogController>("VIPUpgradeConfirmDialogController");
        // The panel view and its concrete controller are registered; the template
        // `FacebookLinkControllerOf` cannot be, as only a class made from it is a type.
        Engine::RegisterComponent<FacebookLinkView>("FacebookLinkView");
        Engine::RegisterComponent<SocialOptionsView>("SocialOptionsView");
        Engine::RegisterComponent<SetDisplayNameDialogView>("SetDisplayNameDialogView");
        Engine::RegisterAsset<FacebookLinkController>("FacebookLinkController");
        Engine::RegisterAsset<SocialOptionsController>("SocialOptionsController");
        Engine::RegisterAsset<SetDisplayNameDialogController>("SetDisplayNameDialogController");
        // Works on a plain `UIView`, so it has no view type of its own in this list.
        Engine::RegisterAsset<LogOutController>("LogOutController");
        // Uses the `ConfirmDialogView` registered near the top, so it adds no view either.
        Engine::RegisterAsset<ReportUserDialogController>("ReportUserDialogController");
        // The value carries no meaning; it only gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
