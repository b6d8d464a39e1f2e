/*
 * Runs the screens before a race: a card for the loaded track, and a root that hosts it with the
 * info bar and the screens opened over it. The card's race buttons don't start anything
 * themselves; they post events, and the root answers by choosing a ghost, writing it into the race
 * config and calling TryStartRace. TransitionToRace keeps or starts the session and saves it
 * before moving on. Screens asked for through the info bar share the card's stack, which
 * PushOrReplaceChild looks after.
 */
#include "screens/race/RaceRootController.h"

#include "engine/ui/CanvasGroup.h"
#include "framework/Logger.h"
#include "framework/ui/UIScreenGraph.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/title/TitleData.h"
#include "race/cameras/CameraManager.h"
#include "screens/menu/options/OptionsController.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/menu/store/PurchaseRefillableCurrencyDialogController.h"
#include "track/Track.h"

#include <algorithm>

namespace Tandor {

using Vantle::UITransitionProperties;
using Vantle::UIViewController;

// ---- Pre-race ----------------------------------------------------------------------------------

PreRaceController::~PreRaceController() {
    // The player data was given a pointer to this screen, so the subscription must end before the
    // screen is destroyed.
    Unsubscribe();
}

// Uses the remembered player data rather than the current one, so the call reaches the object that
// holds the subscription. Clearing the handle makes a second call harmless.
void PreRaceController::Unsubscribe() {
    if (PlayerData* player = mSubscribed.TryGet()) player->Unsubscribe(this);
    mSubscribed = nullptr;
}

void PreRaceController::OnBeforeTransitionIn() {
    // A start left waiting from an earlier visit must not fire on this one.
    mAttemptAutoStart = false;
    Vantle::IApplication* application = Application();
    RaceComponents = application
                         ? dynamic_cast<Tandor::RaceComponents*>(application->GetObject("RaceComponents"))
                         : nullptr;
    RaceScreenData data = RaceScreenData::From(application);
    // The race registered with the application comes first; the one from the screen data is the
    // fallback.
    if (!RaceComponents) RaceComponents = data.Race;
    if (!RaceComponents || !RaceComponents->RaceConfig()) {
        Vantle::Logger::LogError("{0} has no loaded race.", Name);
        return;
    }
    RaceComponents->ResetRace();
    if (CameraManager* cameras = RaceComponents->CameraManager.TryGet()) {
        // With no track or no preview camera, the camera manager is handed null.
        const Track* shown = RaceComponents->Track();
        cameras->ShowTrackPreview(shown ? shown->TrackPreviewCamera.TryGet() : nullptr);
    }
    const std::string& trackId = RaceComponents->RaceConfig()->TrackId;
    const TitleData::Track* track = data.Title ? data.Title->FindTrack(trackId) : nullptr;
    if (!track) {
        Vantle::Logger::LogError("{0} has no track \"{1}\" to show.", Name, trackId);
        return;
    }
    // Without player data the card is set up for VIP level 0 and a best time of -1.
    int vip = data.Player ? int(data.Player->VIPLevel) : 0;
    int best = data.Player ? data.Player->GetTrackFinishTime(trackId) : -1;
    if (PreviewRaceView* view = TypedView()) {
        MenuStrings::LocaliseView(view);
        view->Setup(*track, FindSprite(application, track->ImagePath), vip, best, false);
        mSyncIcon.Attach(view->SyncWidget.TryGet(), data.GhostStore, data.Player, trackId);
    }
}

void PreRaceController::OnTransitionInComplete() {
    RaceScreenData data = RaceScreenData::From(Application());
    // Ends an earlier subscription first, so that coming in again doesn't leave two behind.
    Unsubscribe();
    if (data.Player) {
        data.Player->Subscribe(this);
        mSubscribed = data.Player;
    }
    mButtons.Clear();
    if (PreviewRaceView* view = TypedView()) {
        mButtons.Listen(view->InfoButton, [this] { ShowHelp(); });
        mButtons.Listen(view->RaceButton, [this] { SendStartRace(); });
        mButtons.Listen(view->RaceGold, [this] { RaceTrackGhost(); });
        mButtons.Listen(view->RaceWR, [this] { RaceTrackLegendGhost(); });
        mSyncIcon.Listen([this] { OnShowDataSyncWidget(); });
    }
}

void PreRaceController::OnBeforeTransitionOut() {
    mButtons.Clear();
    mSyncIcon.Detach();
    Unsubscribe();
}

void PreRaceController::OnDatabaseRefresh(Vantle::Database&) {
    PreviewRaceView* view = TypedView();
    // The player's VIP level may have changed while the card is up, for example after a purchase,
    // so the buttons are set again from the current level.
    if (PlayerData* player = mSubscribed.TryGet(); view && player)
        view->SetButtonState(int(player->VIPLevel), false);
}

void PreRaceController::ShowHelp() {
    if (_ticketTutorialTransition.ToController) Transition(_ticketTutorialTransition);
}

void PreRaceController::SendStartRace() {
    RaceScreenData data = RaceScreenData::From(Application());
    // A player who hasn't done the ticket tutorial is sent there first. The flag remembers that a
    // race was asked for, and OnFocusRegained posts the start event on the way back. If no
    // tutorial screen is set, the race starts straight away.
    if (data.Player && !data.Player->HasCompletedTutorial(PlayerData::Tutorials::FTUE_Tickets) &&
        _ticketTutorialTransition.ToController) {
        mAttemptAutoStart = true;
        Transition(_ticketTutorialTransition);
        return;
    }
    PostEvent(StartRaceEvent{});
}

void PreRaceController::RaceTrackGhost() {
    StartRaceEvent event;
    event.GoldMedalGhost = true;
    PostEvent(event);
}

void PreRaceController::RaceTrackLegendGhost() {
    StartRaceEvent event;
    event.TrackLegendGhost = true;
    PostEvent(event);
}

void PreRaceController::OnShowDataSyncWidget() {
    PostEvent(ShowSyncWidgetEvent{});
}

void PreRaceController::OnFocusRegained(const std::string& focusTag) {
    // ShowHelp opens the same tutorial without setting the flag, so returning from a look at the
    // help doesn't start a race. The focus tag rules out a return from some other screen.
    if (!mAttemptAutoStart || focusTag != _ticketTutorialTransition.FocusTag) return;
    // Cleared before the event is posted, so one press of the race button leads to one start.
    mAttemptAutoStart = false;
    PostEvent(StartRaceEvent{});
}

void PreRaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    Vantle::DeclareTransition(_ticketTutorialTransition, needs);
}

void PreRaceController::Describe(Engine::FieldTable<PreRaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PreviewRaceView>>();
    fields.Add("_ticketTutorialTransition", &PreRaceController::_ticketTutorialTransition);
}

// ---- Race root ---------------------------------------------------------------------------------

void RaceRootController::AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) {
    if (UIViewController* bar = _infoBarController.TryGet()) heirarchy.AddChildAndLoadViews(bar);
    PreRaceController* preRace = _preRaceController.TryGet();
    if (!preRace) {
        Vantle::Logger::LogError("{0} has no pre-race screen.", Name);
        return;
    }
    heirarchy.AddChildAndLoadViews(preRace);
    RaceScreenData data = RaceScreenData::From(Application());
    // Missions with unseen progress open on top of the card from the outset, so the player meets
    // them before the race.
    if (UIViewController* missions = _dailyMissionsController.TryGet();
        missions && data.Menu && data.Menu->HasUnseenMissionProgress()) {
        heirarchy.PushToChildAndLoadViews(preRace, missions);
        // The card starts covered, as a push would have left it: faded out. Otherwise a screen the
        // info bar opens in place of the missions shows the card through itself.
        if (Vantle::UIView* card = preRace->View(); card && card->CanvasGroup())
            card->CanvasGroup()->Alpha = 0;
    }
}

void RaceRootController::OnFirstTimeAddedToHeirarchy() {
    // The base class sets itself up first; the handlers below are added to whatever it does.
    EnterRaceController<Vantle::UIView>::OnFirstTimeAddedToHeirarchy();
    AddEventHandler<QuitRaceEvent>([this](const QuitRaceEvent&) {
        if (_quitTransition.ToController) Transition(_quitTransition);
    });
    AddEventHandler<StartRaceEvent>([this](const StartRaceEvent& event) { OnStartRace(event); });
    AddEventHandler<PlayerInfoBarEvent>([this](const PlayerInfoBarEvent& event) { OnInfoBarEvent(event); });
    AddEventHandler<ShowSyncWidgetEvent>([this](const ShowSyncWidgetEvent&) { OpenOptions(true); });
}

void RaceRootController::OnStartRace(const StartRaceEvent& event) {
    Tandor::RaceConfig* config = RaceComponents ? RaceComponents->RaceConfig() : nullptr;
    if (!config) {
        Vantle::Logger::LogError("{0}: no loaded race to start.", Name);
        return;
    }
    RaceScreenData data = RaceScreenData::From(Application());
    // The gold button races the track's gold ghost, the record button the record holder's; the
    // plain button races the player's own best when the player is a VIP, else no ghost.
    const TitleData::GhostMetadata* legend =
        data.Title ? data.Title->GetTrackLegendGhost(config->TrackId) : nullptr;
    // The gold ghost wins if both flags are set. A record request for a track without a record
    // holder falls through to the plain button's rules. The last branch clears the id, because the
    // config would otherwise keep the ghost of an earlier choice.
    if (event.GoldMedalGhost)
        config->CustomGhostId = Ghosts::GhostFileService::TrackGhostId;
    else if (event.TrackLegendGhost && legend)
        config->CustomGhostId = legend->Id;
    else if (data.Player && data.Player->IsVIP() && !config->Players.empty())
        config->CustomGhostId = config->Players.front().Id;
    else
        config->CustomGhostId.clear();
    TryStartRace(false);
}

void RaceRootController::TransitionToRace() {
    RaceScreenData data = RaceScreenData::From(Application());
    Tandor::RaceConfig* config = RaceComponents ? RaceComponents->RaceConfig() : nullptr;
    if (data.Menu && data.Player && config && data.Player->ActiveRaceEntry) {
        const std::string& trackId = config->TrackId;
        // An entry still open for this track goes on with its session: the best of the runs so far
        // has not been handed in yet.
        bool keepSession =
            ReusedEntry() && data.Menu->ActiveRaceSession && data.Menu->ActiveRaceSession->TrackId == trackId;
        // A new session begins for a fresh entry, for another track or when none is active. It
        // takes the player's finish time on the track so far and the end time of the entry. A
        // reused entry on the same track skips this call, which would replace the session and its
        // best run.
        if (!keepSession)
            data.Menu->StartRaceSession(trackId, data.Player->GetTrackFinishTime(trackId),
                                        data.Player->ActiveRaceEntry->SessionEndTime);
        // Saved for a kept session as well as a new one, and before the race screen takes over.
        MenuData::Find(Application()).SaveMenuState();
    }
    if (_raceTransition.ToController) Transition(_raceTransition);
}

void RaceRootController::OnPurchaseTickets() {
    UIViewController* dialog = _purchaseTicketsController.TryGet();
    // The dialog is shared by its kind of purchase, so it is told what to sell and in which
    // currency before it is shown.
    if (auto* refill = dynamic_cast<PurchaseRefillableCurrencyDialogController*>(dialog)) {
        refill->CostCurrencyId = Globals::CurrencyId_Premium;
        refill->PurchaseCurrencyId = Globals::CurrencyId_Tickets;
        refill->ItemId = Globals::StoreItem_TicketRefill;
    }
    PushOrReplaceChild(dialog);
}

void RaceRootController::OpenOptions(bool forceSyncTab) {
    UIViewController* screen = _optionsController.TryGet();
    if (auto* options = dynamic_cast<OptionsController*>(screen)) {
        // The ghost-sync tab, the last, when asked for or when ghosts need the player's attention.
        RaceScreenData data = RaceScreenData::From(Application());
        bool syncTab = forceSyncTab || (data.GhostStore && data.GhostStore->UploadErrorCount() > 0) ||
                       (data.Player && data.Player->HasAnyMissingTrackResults());
        // The index counts from 0: with four tabs the sync tab is 3. The lower bound of 0 covers a
        // screen that reports no tabs, where the sum would give -1.
        options->InitialTabIndex = syncTab ? std::max(0, options->TabCount() - 1) : 0;
    }
    PushOrReplaceChild(screen);
}

// The stack that owns the card, or null when there is no card; PushOrReplaceChild does nothing in
// that case.
Vantle::UIControllerStack* RaceRootController::PreRaceStack() const {
    return _preRaceController ? ChildOwner(_preRaceController.TryGet()) : nullptr;
}

// Keeps at most one screen over the card. With only the card on the stack, opening the store
// pushes it; with the missions already over the card, the store takes their place, so the depth
// stays at two and one step back reaches the card.
void RaceRootController::PushOrReplaceChild(UIViewController* target) {
    Vantle::UIControllerStack* stack = PreRaceStack();
    // The empty check must come before back(), which is undefined on an empty stack.
    if (!target || !stack || stack->empty()) return;
    // A screen already on the stack is not added a second time, so pressing its button again
    // changes nothing.
    if (std::find(stack->begin(), stack->end(), target) != stack->end()) return;
    UIViewController* top = stack->back();
    // While the top screen has no focus and isn't gaining it, a change may be under way, so the
    // request is dropped and not queued.
    if (!top->HasOrGainingFocus()) return;
    if (stack->size() > 1)
        Transition(UITransitionProperties::PopReplaceChild(nullptr, target, top));
    else
        Transition(UITransitionProperties::PushToChild(nullptr, target, top));
}

void RaceRootController::OnInfoBarEvent(const PlayerInfoBarEvent& event) {
    using E = PlayerInfoBarEvent::Event;
    switch (event.EventId) {
    case E::Back:
        TransitionBack();
        break;
    case E::Profile:
        PushOrReplaceChild(_playerProfileController.TryGet());
        break;
    case E::Options:
        OpenOptions(false);
        break;
    case E::Store:
        PushOrReplaceChild(_storeController.TryGet());
        break;
    case E::Home:
        // Home differs from Back in clearing the menu's return target, and must do so before the
        // transition leaves this screen.
        if (RaceScreenData data = RaceScreenData::From(Application()); data.Menu)
            data.Menu->MenuReturnControllerId.clear();
        TransitionBack();
        break;
    case E::Missions:
        if (UIViewController* missions = _dailyMissionsController.TryGet()) {
            // The button works as a toggle: it closes the missions when they have focus and opens
            // them when they are orphaned. In other states, such as halfway through a transition,
            // the press is ignored.
            if (missions->HasFocus())
                TransitionBack();
            else if (missions->State() == UIViewController::ViewState::Orphaned)
                PushOrReplaceChild(missions);
        }
        break;
    case E::Tickets:
        OnPurchaseTickets();
        break;
    }
}

void RaceRootController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    EnterRaceController<Vantle::UIView>::DeclareContentNeeds(needs);
    Vantle::DeclareTransition(_quitTransition, needs);
    Vantle::DeclareTransition(_raceTransition, needs);
    // These screens are opened as children and not through a transition field, so they are
    // declared here by name; handles that aren't set are skipped.
    for (const Engine::Handle<UIViewController>* child :
         {&_infoBarController, &_dailyMissionsController, &_optionsController, &_storeController,
          &_playerProfileController, &_purchaseTicketsController})
        if (*child) needs.Transition(child->Get().Name);
    if (_preRaceController) needs.Transition(_preRaceController.Get().Name);
}

void RaceRootController::Describe(Engine::FieldTable<RaceRootController>& fields) {
    fields.Base<EnterRaceController<Vantle::UIView>>();
    fields.Add("_infoBarController", &RaceRootController::_infoBarController);
    fields.Add("_dailyMissionsController", &RaceRootController::_dailyMissionsController);
    fields.Add("_optionsController", &RaceRootController::_optionsController);
    fields.Add("_preRaceController", &RaceRootController::_preRaceController);
    fields.Add("_storeController", &RaceRootController::_storeController);
    fields.Add("_playerProfileController", &RaceRootController::_playerProfileController);
    fields.Add("_purchaseTicketsController", &RaceRootController::_purchaseTicketsController);
    fields.Add("_quitTransition", &RaceRootController::_quitTransition);
    fields.Add("_raceTransition", &RaceRootController::_raceTransition);
}

} // namespace Tandor
