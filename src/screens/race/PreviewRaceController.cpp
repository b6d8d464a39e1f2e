/*
 * Shows one track before a race: the view is filled before the transition in, buttons and player
 * data are connected once it is in, and both are released before the transition out. Starting a
 * race only posts an event; the end of loading comes back as a focus tag, which is answered with a
 * second event. TrackId must be set before the screen opens, since the setup and the start event
 * read it.
 */
#include "screens/race/PreviewRaceController.h"

#include "framework/Logger.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewCache.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

PreviewRaceController::~PreviewRaceController() {
    // Covers destruction without a transition out, which would leave the player data holding a
    // dangling subscriber.
    Unsubscribe();
}

void PreviewRaceController::Unsubscribe() {
    if (PlayerData* player = mSubscribed.TryGet()) player->Unsubscribe(this);
    // Emptying the handle lets this be called repeatedly; the next call finds nothing to release.
    mSubscribed = nullptr;
}

void PreviewRaceController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    const TitleData::Track* track = data.Title ? data.Title->FindTrack(TrackId) : nullptr;
    // An unknown track is logged and leaves the view and the menu state untouched.
    if (!track) {
        Vantle::Logger::LogError("{0} has no track \"{1}\" to preview.", Name, TrackId);
        return;
    }
    if (data.Menu) {
        data.Menu->ChallengesMenuState.SelectedTrack = TrackId;
        data.Menu->MenuReturnControllerId = ChallengesReturnMenuId;
    }
    int vip = data.Player ? int(data.Player->VIPLevel) : 0;
    // Without player data the view gets -1 as the best time and 0 as the VIP level.
    int best = data.Player ? data.Player->GetTrackFinishTime(TrackId) : -1;
    if (PreviewRaceView* view = TypedView()) {
        MenuStrings::LocaliseView(view);
        view->Setup(*track, FindSprite(Application(), track->ImagePath), vip, best, true);
        mSyncIcon.Attach(view->SyncWidget.TryGet(), data.GhostStore, data.Player, TrackId);
    }
}

void PreviewRaceController::OnTransitionInComplete() {
    RaceScreenData data = RaceScreenData::From(Application());
    // Any earlier subscription is dropped first, so entering twice does not register this
    // controller twice. The buttons are cleared below for the same reason.
    Unsubscribe();
    if (data.Player) {
        data.Player->Subscribe(this);
        mSubscribed = data.Player;
    }
    mButtons.Clear();
    if (PreviewRaceView* view = TypedView()) {
        mButtons.Listen(view->InfoButton, [this] { ShowHelp(); });
        mButtons.Listen(view->GoToRaceButton, [this] { OnStartRace(); });
        mSyncIcon.Listen([this] { OnShowDataSyncWidget(); });
    }
}

// The VIP level may change while the preview is open, so the button state is worked out again from
// the current data.
void PreviewRaceController::OnDatabaseRefresh(Vantle::Database&) {
    PreviewRaceView* view = TypedView();
    if (PlayerData* player = mSubscribed.TryGet(); view && player)
        view->SetButtonState(int(player->VIPLevel), true);
}

void PreviewRaceController::ShowHelp() {
    if (_ticketTutorialTransition.ToController) Transition(_ticketTutorialTransition);
}

void PreviewRaceController::OnStartRace() {
    PostEvent(LoadRaceEvent{TrackId});
}

void PreviewRaceController::OnShowDataSyncWidget() {
    PostEvent(ShowSyncWidgetEvent{});
}

void PreviewRaceController::OnFocusRegained(const std::string& focusTag) {
    // Focus also returns from elsewhere, such as the ticket tutorial; only the loading tag
    // concerns the race.
    if (focusTag != LoadingRaceTag) return;
    RaceScreenData data = RaceScreenData::From(Application());
    // A load that failed comes back here too: the preview stays, with its button to try again.
    if (!data.Race) return;
    // Passes false where a refresh passes true, and does so before the completion event goes out.
    if (PreviewRaceView* view = TypedView())
        view->SetButtonState(data.Player ? int(data.Player->VIPLevel) : 0, false);
    PostEvent(LoadRaceCompleteEvent{});
}

void PreviewRaceController::OnBeforeTransitionOut() {
    mButtons.Clear();
    mSyncIcon.Detach();
    Unsubscribe();
}

void PreviewRaceController::OnTransitionOutComplete() {
    Vantle::IApplication* application = Application();
    Vantle::UIViewCache* cache = ScreenManager() ? ScreenManager()->ViewCache() : nullptr;
    // The cached views are destroyed only when a race is loaded; leaving for another menu keeps
    // them.
    if (!application || !cache || !RaceScreenData::From(application).Race) return;
    // Started through the application, not as a task of this controller, whose screen has already
    // gone out.
    application->StartTask(cache->DestroyAll(true));
}

void PreviewRaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    Vantle::DeclareTransition(_ticketTutorialTransition, needs);
}

void PreviewRaceController::Describe(Engine::FieldTable<PreviewRaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PreviewRaceView>>();
    fields.Add("_ticketTutorialTransition", &PreviewRaceController::_ticketTutorialTransition);
}

} // namespace Tandor
