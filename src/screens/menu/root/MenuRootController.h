/// The root of the front-end menu. It owns two child stacks, the info bar on top and the main
/// menu below it (the hub, or the screen a race asked to come back to, and at most one screen
/// opened above it), and it is the one place that handles the menu's requests: racing, the
/// options, store, missions, profiles and ticket refill, logging out, and settling a race entry
/// that the server still holds open.
#pragma once
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "race/RaceConfig.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/race/LoadRaceController.h"

#include <memory>
#include <optional>

namespace Tandor {

class HubController;
class OptionsController;
class PlayerInfoBarController;
class PurchaseRefillableCurrencyDialogController;
class StoreController;

/// Opens the campaign's race loader; the opener puts the race on the target first.
class ToLoadCampaignRaceTransition : public Vantle::UITransitionToProperties<LoadCampaignRaceController> {
public:
    static void Describe(Engine::FieldTable<ToLoadCampaignRaceTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<LoadCampaignRaceController>>();
    }
};

class MenuRootController : public Vantle::UIViewControllerOf<Vantle::UIView>, public Vantle::IContentNeeds {
public:
    enum class ChildIndex { ProfileBar = 0, MainMenu = 1 };

    struct MenuReturnController {
        std::string Id;
        Engine::Handle<Vantle::UIViewController> ViewController;
        static void Describe(Engine::FieldTable<MenuReturnController>& fields);
    };

    using Vantle::UIViewControllerOf<Vantle::UIView>::UIViewControllerOf;
    ~MenuRootController() override;

    Engine::Handle<PlayerInfoBarController> _infoBarController;
    Engine::Handle<OptionsController> _optionsController;
    Engine::Handle<StoreController> _storeController;
    Engine::Handle<Vantle::UIViewController> _dailyMissionsController;
    Engine::Handle<Vantle::UIViewController> _playerProfileController;
    Engine::Handle<PurchaseRefillableCurrencyDialogController> _purchaseTicketsController;
    Engine::Handle<HubController> _hubController;

    Vantle::UITransitionProperties _raceTransition;
    Vantle::UITransitionProperties _leaderboardTransition;
    ConfirmDialogTransition _raceResumeDialogTransition;
    Vantle::UITransitionProperties _recoveredSessionTransition;
    Vantle::UITransitionProperties _resolveGhostsTransition;
    ToLoadCampaignRaceTransition _resumeRaceTransition;
    ToLoadCampaignRaceTransition _loadRaceTransition;
    Vantle::UITransitionProperties _preRaceTransition;
    Vantle::UITransitionProperties _logOutTransition;

    Engine::Handle<Vantle::UIViewController> _initialMenuController;
    Engine::Handle<ConnectivityErrorOverlayController> _connectivityErrorOverlayController;
    std::vector<MenuReturnController> _menuReturnControllers;
    std::string NetworkErrorStringId = "CONNECTION_ERROR";

    /// The race the last load request was for; the race loader reads it.
    std::optional<RaceConfig> PendingRaceConfig;
    bool PendingRaceResume = false;
    /// Whose profile the profile screen shows; none for the player's own.
    std::optional<LeaderboardResult> ProfileResult;
    /// Called with each race to load; the race loader's content fills it in.
    static inline std::function<void(const RaceConfig&, bool raceResume)> RaceConfigured;

    void OnTransitionBack();
    void OnTransitionOptions(bool forceSyncTab);
    void OnTransitionStore();
    void OnTransitionDailyMissions();
    void OnTransitionLocalPlayerProfile();
    void OnTransitionPlayerProfile(const std::optional<LeaderboardResult>& result);
    void OnPurchaseTickets();
    void OnLogOut();
    void OnTransitionHome();
    void OnTransitionRace();
    void OnTransitionLeaderboard();
    void TransitionToRace(const RaceConfig& raceConfig, bool raceResume);
    void CloseRaceEntry();
    void PushOrReplaceChild(Vantle::UIViewController* targetController);

    /// The main stack, bottom first; empty while the root is not in the tree.
    std::vector<Vantle::UIViewController*> MainStack() const;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;

    static void Describe(Engine::FieldTable<MenuRootController>& fields);

protected:
    void OnFirstTimeAddedToHeirarchy() override;
    void AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnFocusRegained(const std::string& focusTag) override;

private:
    void OnLoadRace(const LoadRaceEvent& event);
    void OnInfoBarEvent(const PlayerInfoBarEvent& event);
    void SettleRaceEntry();
    void TryResumeRace();
    Vantle::UIControllerStack* Stack(ChildIndex index) const;

    Vantle::UIViewController* mFirstScreen = nullptr;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
