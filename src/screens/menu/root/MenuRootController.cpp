/*
 * Runs the menu: events from its screens and the info bar become changes of the main child stack
 * or transitions to other screens. PushOrReplaceChild puts a second screen over the first or swaps
 * the top one, and OnTransitionBack and OnTransitionHome undo that. New races from OnLoadRace and
 * open ones from TryResumeRace both leave through TransitionToRace. When the menu has come in,
 * SettleRaceEntry asks RaceEntrySettlement what to do with an open race entry, and OnFocusRegained
 * continues once the dialog is answered. CloseRaceEntry is the way out where the chosen step has
 * no screen.
 */
#include "screens/menu/root/MenuRootController.h"

#include "backend/PlayFabPlayerProfile.h"
#include "backend/PlayFabPlayerSession.h"
#include "engine/core/Log.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/Globals.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/hub/HubController.h"
#include "screens/menu/hub/PlayerInfoBarController.h"
#include "screens/menu/options/OptionsController.h"
#include "screens/menu/profile/PlayerProfileController.h"
#include "screens/menu/root/RaceEntrySettlement.h"
#include "screens/menu/store/PurchaseRefillableCurrencyDialogController.h"
#include "screens/menu/store/StoreController.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tandor {

using Vantle::UITransitionProperties;
using Vantle::UIViewController;

// The callbacks of CloseRaceEntry hold the shared flag as well, so it outlives the controller and
// tells them not to touch it any more.
MenuRootController::~MenuRootController() {
    *mAlive = false;
}

// Null when there are fewer child stacks than the index asks for.
Vantle::UIControllerStack* MenuRootController::Stack(ChildIndex index) const {
    size_t at = size_t(index);
    return at < Children().size() ? Children()[at].get() : nullptr;
}

// Returns a copy, so a transition started by the caller does not change the list being read.
// Without a main stack the list is empty.
std::vector<UIViewController*> MenuRootController::MainStack() const {
    Vantle::UIControllerStack* stack = Stack(ChildIndex::MainMenu);
    return stack ? *stack : std::vector<UIViewController*>{};
}

void MenuRootController::OnFirstTimeAddedToHeirarchy() {
    AddEventHandler<LoadRaceEvent>([this](const LoadRaceEvent& event) { OnLoadRace(event); });
    AddEventHandler<LoadRaceCompleteEvent>([this](const LoadRaceCompleteEvent&) {
        if (_preRaceTransition.ToController) Transition(_preRaceTransition);
    });
    AddEventHandler<ShowProfileEvent>(
        [this](const ShowProfileEvent& event) { OnTransitionPlayerProfile(event.DisplayResult); });
    AddEventHandler<LogOutEvent>([this](const LogOutEvent&) { OnLogOut(); });
    AddEventHandler<PlayerInfoBarEvent>([this](const PlayerInfoBarEvent& event) { OnInfoBarEvent(event); });
    AddEventHandler<PlayerInfoBarButtonStateEvent>([this](const PlayerInfoBarButtonStateEvent& event) {
        if (PlayerInfoBarController* bar = _infoBarController.TryGet()) bar->SetButtonState(event.BackButton);
    });
    AddEventHandler<RefreshPlayerInfoBarEvent>([this](const RefreshPlayerInfoBarEvent&) {
        PlayerInfoBarController* bar = _infoBarController.TryGet();
        if (PlayerData* player = Menu::Player(Application()); bar && player) bar->OnDatabaseRefresh(*player);
    });
    // `true` opens the sync tab whatever the state of the ghosts.
    AddEventHandler<ShowSyncWidgetEvent>([this](const ShowSyncWidgetEvent&) { OnTransitionOptions(true); });
}

void MenuRootController::AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) {
    if (PlayerInfoBarController* bar = _infoBarController.TryGet()) heirarchy.AddChildAndLoadViews(bar);
    UIViewController* first = _initialMenuController.TryGet();
    // A screen id left in the menu state decides where the menu opens. It is cleared even when no
    // entry matches, so it counts for one opening and the next starts at the initial screen again.
    if (MenuState* menu = Menu::Menus(Application()); menu && !menu->MenuReturnControllerId.empty()) {
        // The first entry with the id and a controller wins; if there is none, `first` remains the
        // initial controller.
        for (const MenuReturnController& entry : _menuReturnControllers)
            if (entry.Id == menu->MenuReturnControllerId && entry.ViewController) {
                first = entry.ViewController.TryGet();
                break;
            }
        menu->MenuReturnControllerId.clear();
    }
    mFirstScreen = first;
    if (first) heirarchy.AddChildAndLoadViews(first);
}

// Opens a screen over the first one. From [hub], the store gives [hub, store]; options asked for
// next give [hub, options], so the stack does not grow past two this way.
void MenuRootController::PushOrReplaceChild(UIViewController* target) {
    std::vector<UIViewController*> stack = MainStack();
    if (!target || stack.empty()) return;
    // A target already in the stack, on top or below, is left where it is.
    if (std::find(stack.begin(), stack.end(), target) != stack.end()) return;
    UIViewController* top = stack.back();
    // A change of the stack is under way: the request is dropped, not queued.
    if (!top->HasOrGainingFocus()) return;
    if (stack.size() > 1)
        Transition(UITransitionProperties::PopReplaceChild(nullptr, target, top));
    else
        Transition(UITransitionProperties::PushToChild(nullptr, target, top));
}

void MenuRootController::OnTransitionBack() {
    std::vector<UIViewController*> stack = MainStack();
    // The bottom screen is not popped, since the menu would be left empty. A top screen that does
    // not have focus yet is not popped either, though PushOrReplaceChild accepts one that is still
    // gaining it.
    if (stack.size() < 2 || !stack.back()->HasFocus()) return;
    Transition(UITransitionProperties::PopFromChild(nullptr, stack.back()));
}

void MenuRootController::OnTransitionOptions(bool forceSyncTab) {
    OptionsController* options = _optionsController.TryGet();
    if (!options) return;
    PlayerData* player = Menu::Player(Application());
    // The lookup is by name and the cast checks the type; a service that is absent or of another
    // type simply counts as having no upload errors.
    auto* ghosts = Application()
                       ? dynamic_cast<Ghosts::GhostFileService*>(Application()->GetObject("GhostFileService"))
                       : nullptr;
    // The ghost-sync tab, the last, when asked for or when ghosts need the player's attention.
    bool syncTab = forceSyncTab || (ghosts && ghosts->UploadErrorCount() > 0) ||
                   (player && player->HasAnyMissingTrackResults());
    // With four tabs the sync tab is index 3. The lower bound keeps the index at 0 when the tab
    // count is 0. It is set before the push, so the screen has it when it opens.
    options->InitialTabIndex = syncTab ? std::max(0, options->TabCount() - 1) : 0;
    PushOrReplaceChild(options);
}

void MenuRootController::OnTransitionStore() {
    PushOrReplaceChild(_storeController.TryGet());
}

// Works as a switch: focused missions close, orphaned ones open. In any other state, such as
// halfway through a transition, the request is ignored.
void MenuRootController::OnTransitionDailyMissions() {
    UIViewController* missions = _dailyMissionsController.TryGet();
    if (!missions) return;
    if (missions->HasFocus())
        OnTransitionBack();
    else if (missions->State() == UIViewController::ViewState::Orphaned)
        PushOrReplaceChild(missions);
}

void MenuRootController::OnTransitionLocalPlayerProfile() {
    OnTransitionPlayerProfile(std::nullopt);
}

void MenuRootController::OnTransitionPlayerProfile(const std::optional<LeaderboardResult>& result) {
    // The row is handed over before the push, because the profile copies it into its pages while
    // it is being added.
    ProfileResult = result;
    // The profile shows the driver it is handed; without one, the player.
    if (auto* profile = dynamic_cast<PlayerProfileController*>(_playerProfileController.TryGet()))
        profile->LeaderboardResult = result;
    PushOrReplaceChild(_playerProfileController.TryGet());
}

// The dialog takes the currency paid, the currency bought and the store item as fields, so they
// are filled in before it opens.
void MenuRootController::OnPurchaseTickets() {
    PurchaseRefillableCurrencyDialogController* refill = _purchaseTicketsController.TryGet();
    if (!refill) return;
    refill->CostCurrencyId = Globals::CurrencyId_Premium;
    refill->PurchaseCurrencyId = Globals::CurrencyId_Tickets;
    refill->ItemId = Globals::StoreItem_TicketRefill;
    PushOrReplaceChild(refill);
}

void MenuRootController::OnLogOut() {
    if (_logOutTransition.ToController) Transition(_logOutTransition);
}

void MenuRootController::OnTransitionHome() {
    // Cleared before the focus check, so asking for home cancels a pending return screen even if
    // the stack cannot change now.
    if (MenuState* menu = Menu::Menus(Application())) menu->MenuReturnControllerId.clear();
    std::vector<UIViewController*> stack = MainStack();
    if (stack.empty() || !stack.back()->HasFocus()) return;
    UIViewController* hub = _initialMenuController.TryGet();
    // With the hub in the stack, one pop uncovers it from [hub, store]; with the hub alone there
    // is nothing to do.
    if (std::find(stack.begin(), stack.end(), hub) != stack.end()) {
        if (stack.size() >= 2) Transition(UITransitionProperties::PopFromChild(nullptr, stack.back()));
        return;
    }
    // The menu can open on a return screen with no hub beneath. Home then swaps the top screen for
    // the hub, so that [store] becomes [hub].
    if (hub) Transition(UITransitionProperties::ReplaceChild(nullptr, stack.back(), hub));
}

void MenuRootController::OnTransitionRace() {
    if (_raceTransition.ToController)
        Transition(_raceTransition);
    else
        Engine::Log::Warning("Menu: the race request has no screen to go to.");
}

void MenuRootController::OnTransitionLeaderboard() {
    if (_leaderboardTransition.ToController)
        Transition(_leaderboardTransition);
    else
        Engine::Log::Warning("Menu: the leaderboard request has no screen to go to.");
}

// Maps each button to the method that also serves the same request elsewhere. An id that matches
// no case does nothing.
void MenuRootController::OnInfoBarEvent(const PlayerInfoBarEvent& event) {
    using E = PlayerInfoBarEvent::Event;
    switch (event.EventId) {
    case E::Back:
        OnTransitionBack();
        break;
    case E::Profile:
        OnTransitionLocalPlayerProfile();
        break;
    case E::Options:
        OnTransitionOptions(false);
        break;
    case E::Store:
        OnTransitionStore();
        break;
    case E::Home:
        OnTransitionHome();
        break;
    case E::Missions:
        OnTransitionDailyMissions();
        break;
    case E::Tickets:
        OnPurchaseTickets();
        break;
    }
}

void MenuRootController::OnLoadRace(const LoadRaceEvent& event) {
    TitleData* title = Menu::Title(Application());
    Vantle::PlayFabPlayerSession* session = Menu::Session(Application());
    const auto* track = title ? title->FindTrack(event.TrackId) : nullptr;
    // The region is needed for its vehicle, which the event does not carry. A missing title or
    // track passes down this chain as null and is caught in one check.
    const auto* region = track && title ? title->FindRegion(track->RegionId) : nullptr;
    if (!track || !region || !session) {
        Engine::Log::Warning(fmt::format("Menu: no race for the unknown track \"{}\".", event.TrackId));
        return;
    }
    // A session whose profile is absent still gives the driver a name, a placeholder made from the
    // session id.
    std::string name = session->Profile ? Menu::PlayerName(session->Profile)
                                        : LeaderboardResult::PlaceholderName(session->Id);
    TransitionToRace(RaceConfig::CreateDefaultConfig(event.TrackId, track->SceneName, region->VehicleId,
                                                     Globals::RaceType_Campaign, session->Id, name),
                     false);
}

// The last step for new and resumed races alike. The config is stored and announced through
// `RaceConfigured` first, which happens even when there is no loader to go to.
void MenuRootController::TransitionToRace(const RaceConfig& raceConfig, bool raceResume) {
    PendingRaceConfig = raceConfig;
    PendingRaceResume = raceResume;
    if (RaceConfigured) RaceConfigured(raceConfig, raceResume);
    const ToLoadCampaignRaceTransition& request = raceResume ? _resumeRaceTransition : _loadRaceTransition;
    // The loader gets the config before the transition starts, so it is there when the loader
    // comes up.
    if (LoadCampaignRaceController* loader = request.TypedToController.TryGet())
        loader->RaceConfig = raceConfig;
    if (request.ToController)
        Transition(request);
    else
        Engine::Log::Warning("Menu: no race loader to take the race to.");
}

// Goes back into the open race entry. Without a player, entry, title data or session it returns
// quietly and the entry stays open.
void MenuRootController::TryResumeRace() {
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    Vantle::PlayFabPlayerSession* session = Menu::Session(Application());
    if (!player || !player->ActiveRaceEntry || !title || !session) return;
    const PlayerData::RaceEntry& entry = *player->ActiveRaceEntry;
    const auto* track = title->FindTrack(entry.TrackId);
    // A track the title data does not know cannot be loaded. The entry is closed, as it would
    // otherwise be met again each time the menu settles entries. The warning comes first because
    // `entry` refers into the player's data, which closing sets out to change.
    if (!track) {
        Engine::Log::Warning(
            fmt::format("Menu: the open race is on the unknown track \"{}\".", entry.TrackId));
        CloseRaceEntry();
        return;
    }
    std::string name = session->Profile ? Menu::PlayerName(session->Profile)
                                        : LeaderboardResult::PlaceholderName(session->Id);
    // Vehicle and race type come from the entry, not from the region and the campaign default as
    // in OnLoadRace, so the race goes on as it was entered.
    RaceConfig config = RaceConfig::CreateDefaultConfig(entry.TrackId, track->SceneName, entry.VehicleId,
                                                        entry.RaceType, session->Id, name);
    // CreateDefaultConfig is not given the ghost, so it is set afterwards.
    config.CustomGhostId = entry.CustomGhostId;
    TransitionToRace(config, true);
}

namespace {
RaceEntrySettlement::Entry SettlementEntry(const PlayerData::RaceEntry& entry) {
    // The values are matched by position. Track and device id are both strings, so swapping them
    // would still build and give wrong decisions.
    return {entry.TrackId, entry.DeviceId, entry.CanResume()};
}
// No menu state and no active session come to the same thing here: no session to compare the entry
// with.
std::optional<RaceEntrySettlement::Session> SettlementSession(const MenuState* menu) {
    if (!menu || !menu->ActiveRaceSession) return std::nullopt;
    return RaceEntrySettlement::Session{menu->ActiveRaceSession->TrackId,
                                        float(menu->ActiveRaceSession->SessionPersonalBest)};
}
} // namespace

// Runs once the menu is in. With no open entry it may still lead to the ghost screen when track
// results are missing; with one, the settlement rules pick the step from the entry, the local
// session and the device id.
void MenuRootController::SettleRaceEntry() {
    PlayerData* player = Menu::Player(Application());
    MenuState* menu = Menu::Menus(Application());
    if (!player) return;
    if (!player->ActiveRaceEntry) {
        if (player->HasAnyMissingTrackResults() && _resolveGhostsTransition.ToController)
            Transition(_resolveGhostsTransition);
        return;
    }
    // The device id may be absent, so it is tested before it is read.
    std::string deviceId = Application() && Application()->DeviceId() ? *Application()->DeviceId() : "";
    switch (RaceEntrySettlement::OnEntry(SettlementEntry(*player->ActiveRaceEntry), SettlementSession(menu),
                                         deviceId)) {
    case RaceEntrySettlement::Action::Close:
        CloseRaceEntry();
        break;
    case RaceEntrySettlement::Action::AskToResume:
        // Without a dialog the player cannot be asked, so the entry is closed rather than left
        // hanging.
        if (_raceResumeDialogTransition.ToController)
            Transition(OverEverything(_raceResumeDialogTransition, *this));
        else
            CloseRaceEntry();
        break;
    case RaceEntrySettlement::Action::ShowRecoveredSession:
        if (_recoveredSessionTransition.ToController)
            Transition(_recoveredSessionTransition);
        else
            CloseRaceEntry();
        break;
    case RaceEntrySettlement::Action::Resume:
        TryResumeRace();
        break;
    }
}

// Ends the open entry through the player data, in steps: block input, show the overlay, exit the
// race, forget the local session, refresh the player data, then release both. Each outcome after
// the exit call has to reach `finish`, or the menu stays blocked.
void MenuRootController::CloseRaceEntry() {
    PlayerData* player = Menu::Player(Application());
    MenuState* menu = Menu::Menus(Application());
    if (!player || !player->ActiveRaceEntry) return;
    Vantle::UIView* view = View();
    // Keeps the player from starting something else while the entry is being closed; `finish`
    // turns input back on.
    if (view) view->SetInteractable(false);
    ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
    if (overlay && ScreenManager()) {
        overlay->IdealDuration = 2;
        Menu::ShowOverlay(ScreenManager(), overlay);
    }
    // Looked up now and captured by value, so the callbacks have the text ready whichever step
    // fails.
    std::string connectionError = MenuStrings::Error(NetworkErrorStringId);
    const PlayerData::RaceEntry& entry = *player->ActiveRaceEntry;
    std::string deviceId = Application() && Application()->DeviceId() ? *Application()->DeviceId() : "";
    // Only this device's session on this very track may report its best against the entry.
    float closeTime =
        RaceEntrySettlement::CloseTime(SettlementEntry(entry), SettlementSession(menu), deviceId);
    // The callbacks capture this copy. Reading `mAlive` through `this` would not do, since the
    // controller may be gone by then.
    std::shared_ptr<bool> alive = mAlive;
    // The one way out for success and failure: no error resolves the overlay normally, a text
    // resolves it with that message. The flag is tested before `this` is used.
    auto finish = [this, alive, overlay](std::optional<std::string> error) {
        if (!*alive) return;
        if (Vantle::UIView* view = View()) view->SetInteractable(true);
        if (overlay) overlay->Resolve(std::move(error));
    };
    // A positive time is cut to a whole number, so 5312.8 is sent as 5312; 0 or less is replaced
    // by -1.
    player->ExitRace(entry.RaceType, entry.TrackId, closeTime > 0 ? int(closeTime) : -1, deviceId,
                     [this, alive, finish, connectionError](std::optional<RewardResult> result) {
                         if (!*alive) return;
                         // On failure the local session is kept, so a later attempt to close the
                         // entry can still use its best time.
                         if (!result || !result->IsValid) {
                             finish(connectionError);
                             return;
                         }
                         if (MenuState* menu = Menu::Menus(Application())) {
                             // The session is dropped after the exit is confirmed and the change
                             // written out, so it cannot be matched against another entry later.
                             menu->ActiveRaceSession.reset();
                             menu->Serialize();
                         }
                         // Looked up again instead of captured, because the player data may have
                         // changed while the request was under way.
                         PlayerData* player = Menu::Player(Application());
                         if (!player) {
                             // The exit itself went through, so the overlay ends without an error
                             // even though there is nothing left to refresh.
                             finish(std::nullopt);
                             return;
                         }
                         // Fetches tracks and race data again, so the player data reflects the
                         // closed entry before input returns.
                         player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Tracks,
                                                                  Globals::PlayerDataKey_Race},
                                         [finish, connectionError](bool ok) {
                                             // A failed refresh shows the connection error
                                             // although the exit succeeded. `finish` does its own
                                             // check of the flag, so none is needed here.
                                             finish(ok ? std::nullopt : std::optional(connectionError));
                                         });
                     });
}

// Settling comes first and may already start a transition. The hub still gets its handlers, which
// OnBeforeTransitionOut takes away again.
void MenuRootController::OnTransitionInComplete() {
    SettleRaceEntry();
    if (HubController* hub = _hubController.TryGet()) {
        hub->RaceButtonHandler = [this] { OnTransitionRace(); };
        hub->LeaderboardButtonHandler = [this] { OnTransitionLeaderboard(); };
        hub->RefreshButtonStates();
    }
    // Lifts any pause on automated syncs now that the menu is in.
    if (Vantle::IApplication* application = Application()) application->SetPauseAutomatedSyncs(false);
}

void MenuRootController::OnBeforeTransitionOut() {
    // The handlers hold `this`, so they are removed before the menu goes; a hub button could
    // otherwise call into a controller that is no longer shown.
    if (HubController* hub = _hubController.TryGet()) {
        hub->RaceButtonHandler = nullptr;
        hub->LeaderboardButtonHandler = nullptr;
    }
}

// Picks up where a dialog or screen opened by SettleRaceEntry left off. The focus tag tells which
// of them has closed.
void MenuRootController::OnFocusRegained(const std::string& focusTag) {
    PlayerData* player = Menu::Player(Application());
    MenuState* menu = Menu::Menus(Application());
    // The test for an empty tag keeps a transition without a tag from matching a return of focus
    // that has none either.
    if (!_raceResumeDialogTransition.FocusTag.empty() && focusTag == _raceResumeDialogTransition.FocusTag) {
        // The entry may have gone while the dialog was open; then there is nothing to settle.
        if (!player || !player->ActiveRaceEntry) return;
        std::string deviceId = Application() && Application()->DeviceId() ? *Application()->DeviceId() : "";
        // The dialog's answer is passed to the settlement rules, which weigh it against the same
        // entry, session and device id as before.
        bool confirmed = Confirmed(_raceResumeDialogTransition, focusTag);
        switch (RaceEntrySettlement::OnResumeAnswer(SettlementEntry(*player->ActiveRaceEntry),
                                                    SettlementSession(menu), deviceId, confirmed)) {
        case RaceEntrySettlement::Action::Resume:
            TryResumeRace();
            break;
        case RaceEntrySettlement::Action::ShowRecoveredSession:
            if (_recoveredSessionTransition.ToController) {
                Transition(_recoveredSessionTransition);
                break;
            }
            // Without a screen for the recovered session, the entry is closed like in the
            // remaining cases.
            [[fallthrough]];
        // Takes in every other action, a repeated AskToResume included, so the dialog cannot open
        // again in a loop.
        default:
            CloseRaceEntry();
            break;
        }
        return;
    }
    // After the recovered session has been shown, unseen mission progress leads on to the missions
    // screen.
    if (!_recoveredSessionTransition.FocusTag.empty() && focusTag == _recoveredSessionTransition.FocusTag) {
        if (menu && menu->HasUnseenMissionProgress()) OnTransitionDailyMissions();
    }
}

void MenuRootController::MenuReturnController::Describe(Engine::FieldTable<MenuReturnController>& fields) {
    fields.Add("Id", &MenuReturnController::Id);
    fields.Add("ViewController", &MenuReturnController::ViewController);
}

// Lists what content fills in. Run-time state such as the pending race, the profile row and the
// first screen is left out.
void MenuRootController::Describe(Engine::FieldTable<MenuRootController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIView>>();
    fields.Add("_infoBarController", &MenuRootController::_infoBarController);
    fields.Add("_optionsController", &MenuRootController::_optionsController);
    fields.Add("_storeController", &MenuRootController::_storeController);
    fields.Add("_dailyMissionsController", &MenuRootController::_dailyMissionsController);
    fields.Add("_playerProfileController", &MenuRootController::_playerProfileController);
    fields.Add("_purchaseTicketsController", &MenuRootController::_purchaseTicketsController);
    fields.Add("_hubController", &MenuRootController::_hubController);
    fields.Add("_raceTransition", &MenuRootController::_raceTransition);
    fields.Add("_leaderboardTransition", &MenuRootController::_leaderboardTransition);
    fields.Add("_raceResumeDialogTransition", &MenuRootController::_raceResumeDialogTransition);
    fields.Add("_recoveredSessionTransition", &MenuRootController::_recoveredSessionTransition);
    fields.Add("_resolveGhostsTransition", &MenuRootController::_resolveGhostsTransition);
    fields.Add("_resumeRaceTransition", &MenuRootController::_resumeRaceTransition);
    fields.Add("_loadRaceTransition", &MenuRootController::_loadRaceTransition);
    fields.Add("_preRaceTransition", &MenuRootController::_preRaceTransition);
    fields.Add("_logOutTransition", &MenuRootController::_logOutTransition);
    fields.Add("_initialMenuController", &MenuRootController::_initialMenuController);
    fields.Add("_connectivityErrorOverlayController",
               &MenuRootController::_connectivityErrorOverlayController);
    // The order counts where two entries share an id, as AddSubControllers takes the first one
    // that has a controller.
    fields.Add("_menuReturnControllers", &MenuRootController::_menuReturnControllers);
}

} // namespace Tandor

namespace Tandor {

// Names what this controller can lead to. A new transition or child screen has to be added here as
// well as in Describe.
void MenuRootController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(*this, needs,
                  {&_raceTransition, &_leaderboardTransition, &_raceResumeDialogTransition,
                   &_recoveredSessionTransition, &_resolveGhostsTransition, &_resumeRaceTransition,
                   &_loadRaceTransition, &_preRaceTransition, &_logOutTransition},
                  {&NetworkErrorStringId});
    // The screens it opens itself, in its two stacks.
    for (const Engine::Handle<UIViewController>* child :
         {&_dailyMissionsController, &_playerProfileController, &_initialMenuController})
        if (*child) needs.Transition(child->Get().Name);
    // These handles have their own controller types and do not fit the list above, which holds
    // pointers to plain UIViewController handles.
    if (_storeController) needs.Transition(_storeController.Get().Name);
    if (_infoBarController) needs.Transition(_infoBarController.Get().Name);
    if (_optionsController) needs.Transition(_optionsController.Get().Name);
    if (_purchaseTicketsController) needs.Transition(_purchaseTicketsController.Get().Name);
    if (_hubController) needs.Transition(_hubController.Get().Name);
    // Any of these can become the first screen in AddSubControllers, so each one is declared.
    for (const MenuReturnController& entry : _menuReturnControllers)
        if (entry.ViewController) needs.Transition(entry.ViewController.Get().Name);
}

} // namespace Tandor
