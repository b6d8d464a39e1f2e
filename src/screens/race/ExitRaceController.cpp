/*
 * Closes a race session and leads the post-race view through it. OnBeforeTransitionIn copies the
 * session's best times into members, because the session in the menu state is closed before the
 * tally and cash-out use them. EndRaceSession then starts a chain of a coroutine and callbacks:
 * heartbeat, ExitRace, rewards and save, refresh, and finally EndRaceSessionCompleted, which
 * starts the tally. mSessionEnded marks that point and changes what the continue button does. A
 * failed heartbeat, submission or refresh shows the network error and gives input back for another
 * try.
 */
#include "screens/race/ExitRaceController.h"

#include "application/BackendPlayerSession.h"
#include "application/VantleApplication.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "gamedata/performance/ApplicationState.h"

#include <nlohmann/json.hpp>

#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/Globals.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/CloudResults.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include <memory>

namespace Tandor {

void ExitRaceController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    PostRaceView* view = TypedView();
    // Cleared ahead of the early return, so a new visit begins with the session open even when the
    // view or the data is missing.
    mSessionEnded = false;
    if (!view || !data.Menu || !data.Title) return;
    const std::optional<MenuState::CampaignRaceSession>& session = data.Menu->ActiveRaceSession;
    const TitleData::Track* track = session ? data.Title->FindTrack(session->TrackId) : nullptr;
    // Here -1 stands for no session. The tally and the cash-out read these copies, not the menu
    // state.
    mSessionStartPersonalBest = session ? session->SessionStartPersonalBest : -1;
    mSessionPersonalBest = session ? session->SessionPersonalBest : -1;
    const PlayerData::RaceEntry* entry =
        data.Player && data.Player->ActiveRaceEntry ? &*data.Player->ActiveRaceEntry : nullptr;
    mTicketActive = entry && entry->IsOpen();

    // The view starts from the points before the XP that hasn't been shown yet. With 1200 points
    // and 300 unseen it starts at 900, and if the next level begins at 1000, toNext is 100.
    int points = (data.Player ? data.Player->Points : 0) - data.Menu->UnseenXP;
    int level = data.Title->LevelForPoints(points);
    int toNext = data.Title->PointsForLevel(level + 1) - points;
    MedalTimes = track ? track->MedalTimes : std::vector<int>{};
    QualifyingTime = track ? track->QualifyingTime : -1;

    int recordTime = track ? track->LegendTime : -1;
    std::string recordName = track ? track->LegendName : std::string();
    if (session) {
        // A run that set the personal best is compared with the best before it, not with itself.
        // If the last finish and the personal best are both 61000 and the previous best was 62500,
        // own is 62500.
        int own = session->LastFinishTime > 0 && session->PersonalBest >= session->LastFinishTime &&
                          session->WasPBRun
                      ? session->PreviousPersonalBest
                      : session->PersonalBest;
        // A record time of 0 or less means the track has no legend time, so an own time above 0
        // takes its place. Otherwise the own time must be strictly faster, and a tie keeps the
        // legend's name.
        if (own > 0 && (recordTime <= 0 || own < recordTime)) {
            recordTime = own;
            auto* app = dynamic_cast<Vantle::VantleApplication*>(Application());
            recordName = Menu::PlayerName(app ? app->_playerProfile.TryGet() : nullptr);
        }
    }

    std::map<int, DriverTierReward> rewards;
    // The loop's level hides the player's level only inside the loop; Setup below gets the outer
    // one.
    for (const auto& [level, reward] : data.Title->TierRewardLevels)
        rewards[level] = DriverTierReward{reward.TierIndex, {}, reward.LocalisedText};
    std::optional<RaceEntryTicket> ticket;
    // The view is given a pointer to this local, which is good only for the length of the Setup
    // call.
    if (entry) ticket = RaceEntryTicket{entry->IsOpen(), entry->CloseTime, entry->TicketDuration};
    view->Setup(rewards, track ? track->FullName : std::string(), level, points, toNext,
                data.Title->Parameters.XPPerLevel, ticket ? &*ticket : nullptr, mTicketActive);
    if (session)
        view->SetupProgressionElements(
            mSessionStartPersonalBest, mSessionPersonalBest, session->PreviousPersonalBest,
            session->PersonalBest, session->LastFinishTime, session->WasPBRun, recordTime, recordName,
            QualifyingTime, MedalTimes, track ? track->XPReward : std::vector<int>{});
    MenuStrings::LocaliseView(view);
}

void ExitRaceController::OnTransitionInComplete() {
    PostRaceView* view = TypedView();
    if (!view) return;
    view->OnGainFocus();
    if (DriverWidget* driver = view->DriverWidget())
        mLevelUpListener = driver->OnLevelUp.Add([this] {
            if (HasFocus() && !HasPendingTransition() && _levelUpSplashTransition.ToController)
                Transition(_levelUpSplashTransition);
        });
    // The exit button goes straight to OnExit and submits nothing, while continue and the back
    // action both go through EndRaceSession.
    mButtons.Listen(view->ExitButton, [this] { ExitTransition(); });
    mButtons.Listen(view->CashOutButton, [this] { BeginCashout(); });
    mButtons.Listen(view->ContinueButton, [this] { EndRaceSession(); });
}

void ExitRaceController::OnBeforeTransitionOut() {
    mButtons.Clear();
    PostRaceView* view = TypedView();
    // The listener captures this controller, so it is taken off the widget before the screen goes.
    // An id of 0 means none was added, for instance when the view had no driver widget.
    if (DriverWidget* driver = view ? view->DriverWidget() : nullptr; driver && mLevelUpListener)
        driver->OnLevelUp.Remove(mLevelUpListener);
    mLevelUpListener = 0;
}

void ExitRaceController::OnTransitionOutComplete() {
    // With the ticket still active nothing is saved here; otherwise the menu state is written as
    // the screen leaves.
    if (mTicketActive) return;
    if (RaceScreenData data = RaceScreenData::From(Application()); data.Menu) data.Menu->Serialize();
}

void ExitRaceController::OnFocusRegained(const std::string& focusTag) {
    // Focus coming back with the splash's tag is the cue to carry on with the level-up. The empty
    // tag is ruled out first, because it would match a focus change that carries no tag.
    if (!_levelUpSplashTransition.FocusTag.empty() && focusTag == _levelUpSplashTransition.FocusTag)
        if (PostRaceView* view = TypedView(); view && view->DriverWidget())
            view->DriverWidget()->ResumeLevelUp();
}

void ExitRaceController::OnUpdate() {
    // Looks for the ticket running out while the screen is up. Clearing mTicketActive makes the
    // switch happen once, and after the session has ended the view is no longer set inactive from
    // here.
    if (!mTicketActive || mSessionEnded) return;
    RaceScreenData data = RaceScreenData::From(Application());
    if (!data.Player || !data.Player->ActiveRaceEntry || !data.Player->ActiveRaceEntry->IsOpen()) {
        if (PostRaceView* view = TypedView()) view->SetInactiveState();
        mTicketActive = false;
    }
}

void ExitRaceController::ShowConnectivityOverlay(float seconds) {
    ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
    if (!overlay || !ScreenManager()) return;
    overlay->IdealDuration = seconds;
    // The menu's connecting overlay is shared: it may still be up from the screen before.
    Menu::ShowOverlay(ScreenManager(), overlay);
}

void ExitRaceController::ResolveConnectivityOverlay(bool success, const std::string& errorStringId) {
    ConnectivityErrorOverlayController* overlay = _connectivityErrorOverlayController.TryGet();
    if (!overlay) return;
    if (success)
        overlay->Resolve(std::nullopt);
    else
        overlay->Resolve(MenuStrings::Error(errorStringId));
}

void ExitRaceController::EndRaceSession() {
    // Once the session has ended, a press must not submit again, so it goes on to the tally or the
    // exit.
    if (mSessionEnded) {
        EndRaceSessionCompleted();
        return;
    }
    PostRaceView* view = TypedView();
    if (!view) return;
    // Turned off before the task starts, so a second press can't submit the same session twice.
    view->SetInteractable(false);
    if (Application()) Application()->SetPauseAutomatedSyncs(false);
    ShowConnectivityOverlay(2);
    view->StartTask(SubmitResults());
}

Engine::Task ExitRaceController::SubmitResults() {
    auto* app = dynamic_cast<Vantle::VantleApplication*>(Application());
    auto* session = app ? dynamic_cast<Vantle::BackendPlayerSession*>(app->PlayerSession.get()) : nullptr;
    bool valid = false;
    if (session) {
        // The server is asked first whether this player session still holds, and ExitRace is
        // called only after a Valid answer. Without a backend session, valid stays false and the
        // player gets the network error.
        co_await session->Session->SendHeartbeat();
        valid =
            session->Session->LatestHeartbeatResult() == Vantle::PlayFabPlayerSession::HeartbeatResult::Valid;
    }
    // Fetched after the wait, because the player data may change while the coroutine is suspended
    // and an entry pointer taken earlier could dangle.
    RaceScreenData data = RaceScreenData::From(Application());
    const PlayerData::RaceEntry* entry =
        data.Player && data.Player->ActiveRaceEntry ? &*data.Player->ActiveRaceEntry : nullptr;
    if (!valid || !data.Player || !entry) {
        if (PostRaceView* view = TypedView()) view->SetInteractable(true);
        ResolveConnectivityOverlay(false, NetworkErrorStringId);
        co_return;
    }
    // A retry after the session was closed here (the refresh failed) has no session left: it
    // submits no time rather than reading a session that is gone.
    int best =
        data.Menu && data.Menu->ActiveRaceSession ? data.Menu->ActiveRaceSession->SessionPersonalBest : -1;
    std::string device = Application()->DeviceId().value_or("");
    data.Player->ExitRace(
        entry->RaceType, entry->TrackId, best, device,
        [this](const std::optional<RewardResult>& result) { OnSubmitResultsComplete(result); });
}

void ExitRaceController::OnSubmitResultsComplete(const std::optional<RewardResult>& result) {
    PostRaceView* view = TypedView();
    if (view) view->SkipProgression();
    if (!result) {
        if (view) view->SetInteractable(true);
        ResolveConnectivityOverlay(false, NetworkErrorStringId);
        return;
    }
    RaceScreenData data = RaceScreenData::From(Application());
    // An answer with IsValid false adds no rewards and leaves the session as it is, but the
    // refresh below still runs.
    if (result->IsValid && data.Menu) {
        // Goes first because it reads ActiveRaceSession, which EndRaceSession closes two steps on.
        // Saving comes last so that it includes the new XP.
        SendRaceSummaryTelemetry(*data.Menu);
        // XP is added to what is still unseen, so 200 waiting and a reward of 150 are tallied as
        // 350. Rewards with other ids are passed over here.
        for (const auto& [id, value] : result->Rewards)
            if (id == Globals::Statistic_XP) data.Menu->UnseenXP += value;
        data.Menu->EndRaceSession(MedalTimes, QualifyingTime);
        data.Menu->Serialize();
    }
    RefreshUserData();
}

namespace {

// Sends the event until it succeeds or the attempts run out. With 3, failures count down to 2, 1
// and 0, which makes three sends with two pauses; a value of 1 or less still sends once.
Engine::Task WriteRaceSummary(std::string body, int attemptsLeft) {
    // Shared with the answer, which may come after this task has gone. One for all attempts, and
    // the wait reads it through a plain pointer: GCC 12 may run a loop's awaited predicate from
    // an earlier pass whose captures have already been destroyed.
    struct Outcome {
        bool Done = false, Failed = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    const Outcome* seen = outcome.get();
    for (;;) {
        *outcome = Outcome{};
        Vantle::PlayFab::PlayFabClient::Instance().WritePlayerEvent(
            "player_race_summary", body, [outcome] { outcome->Done = true; },
            [outcome](const Vantle::PlayFab::PlayFabError& error) {
                Vantle::PlayFab::PlayFabErrorHelper::Log(error);
                // An error also counts as done, or the wait would never end; Failed then tells the
                // loop whether to try again.
                outcome->Failed = outcome->Done = true;
            });
        co_await Engine::WaitUntil([seen] { return seen->Done; });
        if (!outcome->Failed || --attemptsLeft <= 0) co_return;
        co_await Engine::WaitRealSeconds(2);
    }
}

} // namespace

void ExitRaceController::SendRaceSummaryTelemetry(const MenuState& menuState) {
    if (!menuState.ActiveRaceSession || !Application()) return;
    auto* app = dynamic_cast<Vantle::VantleApplication*>(Application());
    const ApplicationState* state = app ? app->GetSerializable<ApplicationState>() : nullptr;
    // The body is completed here because the caller closes the session right afterwards, and the
    // background task gets only the finished text. An ordered_json keeps the fields in the order
    // they are added.
    nlohmann::ordered_json body;
    body["Track"] = menuState.ActiveRaceSession->TrackId;
    body["CurrentPerformanceTier"] = state ? state->DefaultPerformanceTierIndex : -1;
    body["AutoPerformanceTier"] = state ? state->AutoPerformanceTierIndex : -1;
    body["RaceTimings"] = menuState.ActiveRaceSession->RaceTimings.ToString();
    // On the application, so that the event outlives this screen.
    Application()->StartTask(WriteRaceSummary(body.dump(), 3));
}

void ExitRaceController::RefreshUserData() {
    RaceScreenData data = RaceScreenData::From(Application());
    if (!data.Player) return;
    // Input comes back whatever the outcome, but only a success goes on to the tally. After a
    // failure mSessionEnded is still false, so the next press runs the submission again.
    data.Player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Tracks, Globals::PlayerDataKey_Race},
                         [this](bool success) {
                             if (PostRaceView* view = TypedView()) view->SetInteractable(true);
                             ResolveConnectivityOverlay(success, NetworkErrorStringId);
                             if (success) EndRaceSessionCompleted();
                         });
}

void ExitRaceController::EndRaceSessionCompleted() {
    PostRaceView* view = TypedView();
    // The successful refresh arrives here with the flag unset and starts the tally. Later presses
    // find it set: one during the tally skips it, and one after it leaves the screen.
    if (!mSessionEnded) {
        mSessionEnded = true;
        BeginTally();
        return;
    }
    if (view && view->IsTallying())
        view->SkipTally();
    else
        ExitTransition();
}

void ExitRaceController::BeginTally() {
    RaceScreenData data = RaceScreenData::From(Application());
    PostRaceView* view = TypedView();
    if (!view || !data.Menu) return;
    // The unseen XP is handed over before it is zeroed and saved, so it is tallied once. When
    // there is no view, the early return keeps it for a later visit.
    view->BeginTallyResults(mSessionStartPersonalBest, mSessionPersonalBest, data.Menu->UnseenXP);
    data.Menu->UnseenXP = 0;
    data.Menu->Serialize();
}

void ExitRaceController::BeginCashout() {
    RaceScreenData data = RaceScreenData::From(Application());
    PostRaceView* view = TypedView();
    if (!view || !data.Player || !data.Title) return;
    // Uses the player's full points, with no unseen XP taken off. At 1200 points with the next
    // level at 1500, the last argument is 300.
    view->BeginCashout(mSessionPersonalBest, data.Player->Level, data.Player->Points,
                       data.Title->PointsForLevel(data.Player->Level + 1) - data.Player->Points);
}

void ExitRaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    needs.String(NetworkErrorStringId);
    // The splash opens from this screen, so what its transition needs is declared along with the
    // screen's own needs.
    Vantle::DeclareTransition(_levelUpSplashTransition, needs);
}

void ExitRaceController::Describe(Engine::FieldTable<ExitRaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PostRaceView>>();
    fields.Add("_genericErrorOverlayController", &ExitRaceController::_genericErrorOverlayController);
    fields.Add("_connectivityErrorOverlayController",
               &ExitRaceController::_connectivityErrorOverlayController);
    fields.Add("_levelUpSplashTransition", &ExitRaceController::_levelUpSplashTransition);
}

} // namespace Tandor
