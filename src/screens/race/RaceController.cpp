/*
 * Runs the race screen between the loaded race, the view and the saved menu state. Entering the
 * screen looks up the race, hands the view its times and either restarts or resumes; after that
 * OnUpdate packs the current state into a frame, lets RaceSessionRules choose one action and
 * carries it out. ExitRace and TicketExpired are set by one update and read back through the next
 * frame. Finishing stores the summary and timings before moving to the results, and the race
 * handle is dropped once the screen has left.
 */
#include "screens/race/RaceController.h"

#include "framework/Logger.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/missions/MissionFactory.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/Player.h"
#include "race/cameras/CameraManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/MissionProgressOverlayController.h"
#include "screens/race/RaceScreenData.h"

#include <algorithm>

namespace Tandor {

namespace {

RaceEntryTicket Ticket(const PlayerData::RaceEntry& entry) {
    return {entry.IsOpen(), entry.CloseTime, entry.TicketDuration};
}

} // namespace

// Has three outcomes: with no ghosts for the track the recorder is left as it is, with no match
// its replay is cleared, and with a match the ghost is set under a display name.
void RaceController::SetReplayGhost(GhostRecorder& ghostRecorder, const RaceConfig& raceConfig) {
    RaceScreenData data = RaceScreenData::From(Application());
    const std::vector<Ghosts::GhostHandle>* ghosts =
        data.GhostStore ? data.GhostStore->GetTrackGhosts(raceConfig.TrackId) : nullptr;
    if (!ghosts || ghosts->empty()) return;
    // An empty custom id matches nothing and so ends in the clearing branch below. The test on the
    // ghost data itself is needed because the code after the search dereferences it.
    auto chosen = std::find_if(ghosts->begin(), ghosts->end(), [&](const Ghosts::GhostHandle& ghost) {
        return !raceConfig.CustomGhostId.empty() && ghost.Id == raceConfig.CustomGhostId && ghost.Ghost;
    });
    if (chosen == ghosts->end()) {
        ghostRecorder.SetReplayGhost(std::nullopt, 0);
        return;
    }
    // Coming back from the pause finds the same ghost already racing: leave its replay alone.
    if (const auto& current = ghostRecorder.ReplayGhost();
        current && current->Id == chosen->Ghost->Id && current->Time == chosen->Ghost->Time)
        return;
    // The renaming works on a copy, so the entry in the store keeps its own name.
    Ghost ghost = *chosen->Ghost;
    ghost.Name = chosen->Name;
    // The track's ghost and the first player's ghost get localised names; other ghosts, or a game
    // without string data, keep the name from the store entry.
    if (data.Strings) {
        if (chosen->Id == Ghosts::GhostFileService::TrackGhostId)
            ghost.Name = data.Strings->GetLocalisedText(GoldMedalGhostNameStringId);
        else if (!raceConfig.Players.empty() && chosen->Id == raceConfig.Players.front().Id)
            ghost.Name = data.Strings->GetLocalisedText(PersonalBestGhostNameStringId);
    }
    ghostRecorder.SetReplayGhost(std::move(ghost), chosen->Time);
}

// Runs on each entry, whether for a new race or on return from another screen, so the steps here
// must bear repeating on a race that is already under way.
void RaceController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    mRaceComponents = data.Race;
    RaceView* view = TypedView();
    RaceComponents* race = mRaceComponents.TryGet();
    if (!race || !view) {
        Vantle::Logger::LogError("The race screen opened without a loaded race.");
        return;
    }
    Player* player = race->LocalPlayer();
    RaceConfig* config = race->RaceConfig();
    if (race->CameraManager && player && player->Vehicle) race->CameraManager->SetTarget(player->Transform());

    if (TouchButtonsInputBinding* touch = view->TouchButtonsInput.TryGet(); touch && player) {
        if (RaceBehaviour* behaviour = player->Behaviour(); behaviour && behaviour->ControlScheme) {
            ControlScheme& scheme = *behaviour->ControlScheme;
            // The check keeps a second entry from adding the same touch binding to the scheme
            // again.
            if (!scheme.HasInputBinding(*touch)) scheme.AddInputBinding(*touch);
        }
        if (data.Menu && data.Menu->ActiveControlScheme())
            touch->SetFromPreset(*data.Menu->ActiveControlScheme());
    }

    if (config) {
        // The offset is in milliseconds and the countdown in seconds: a countdown of 3 with an
        // offset of 500 gives 2.5, and an offset of 4000 is held at 0 instead of going negative.
        int offset = data.Menu ? data.Menu->GhostPlaybackOffsetMillis : 0;
        race->GhostRecorder.PlaybackOffsetDuration =
            std::max(config->RaceStartDuration - static_cast<float>(offset) / 1000.0f, 0.0f);
        SetReplayGhost(race->GhostRecorder, *config);
    }

    // Without title data, a config or a known track, the times fall back to -1 and an empty medal
    // list. QualifyingTime is kept as a member because UpdateEventSummary needs it again at the
    // finish.
    const TitleData::Track* track = data.Title && config ? data.Title->FindTrack(config->TrackId) : nullptr;
    QualifyingTime = track ? track->QualifyingTime : -1;
    MedalTimes = track ? track->MedalTimes : std::vector<int>{};

    const PlayerData::RaceEntry* entry =
        data.Player && data.Player->ActiveRaceEntry ? &*data.Player->ActiveRaceEntry : nullptr;
    std::optional<RaceEntryTicket> ticket;
    if (entry) ticket = Ticket(*entry);
    bool imperial = data.Strings && data.Strings->Units() == UnitSystem::Imperial;
    int personalBest =
        data.Menu && data.Menu->ActiveRaceSession ? data.Menu->ActiveRaceSession->PersonalBest : -1;
    view->Setup(&mCamera, race->RaceManager.TryGet(), &race->GhostRecorder, player,
                ticket ? &*ticket : nullptr, imperial, personalBest, QualifyingTime,
                track ? track->LegendTime : -1, MedalTimes, true);

    // A stage of GameOver means the last run is over, so entering again begins a new one. Any
    // other stage goes on from where it stands.
    if (race->RaceManager && race->RaceManager->Stage == RaceStage::GameOver)
        RestartRace();
    else
        race->ResumeRace();

    // Flags left from an earlier visit would go straight into the first frame given to the rules.
    // Clearing mPausing further down lets Pause work again.
    TicketExpired = false;
    ExitRace = false;
    if (Application()) Application()->SetPauseAutomatedSyncs(true);
    mPausing = false;
    MenuStrings::LocaliseView(view);
}

// The pause listener is added here and not before the transition, so a press while the screen is
// still coming in does not reach HandleTransitionBack.
void RaceController::OnTransitionInComplete() {
    RaceView* view = TypedView();
    RaceComponents* race = mRaceComponents.TryGet();
    if (!view || !race || !race->RaceManager) return;
    view->Show(race->RaceManager->Stage == RaceStage::Countdown);
    if (race->RaceManager->Stage == RaceStage::Countdown) EvaluateShowMissionProgressOverlay();
    mPauseListener = view->OnPause.Add([this] { HandleTransitionBack(); });
}

void RaceController::OnBeforeTransitionOut() {
    // An id of 0 stands for no listener, which covers a screen that leaves before its entry was
    // completed.
    if (RaceView* view = TypedView(); view && mPauseListener) view->OnPause.Remove(mPauseListener);
    mPauseListener = 0;
}

void RaceController::OnTransitionOutComplete() {
    // The race stays reachable during the whole transition out; once the handle is empty, OnUpdate
    // returns at once.
    mRaceComponents = {};
}

void RaceController::RestartRace() {
    RaceComponents* race = mRaceComponents.TryGet();
    if (!race) return;
    // The pre-race screen showed the track: every run is driven behind the car.
    if (race->CameraManager) race->CameraManager->SetCamera(CameraManager::Camera::Chase, true);
    race->ResetRace();
    race->StartRace();
}

// Does more than RestartRace, which entry into the screen also uses: it shows the view as for a
// countdown, stores the timings gathered so far and looks for mission progress.
void RaceController::RestartActiveRace() {
    RestartRace();
    if (RaceView* view = TypedView()) view->Show(true);
    UpdateRaceTimings();
    EvaluateShowMissionProgressOverlay();
}

// Takes a snapshot for the rules without changing anything. Values whose source is absent, such as
// the entry, the race manager or the player's behaviour, keep the defaults of Frame.
RaceSessionRules::Frame RaceController::ReadFrame() const {
    RaceSessionRules::Frame frame;
    frame.ExitRace = ExitRace;
    frame.TicketExpired = TicketExpired;
    RaceScreenData data = RaceScreenData::From(Application());
    if (data.Player && data.Player->ActiveRaceEntry) {
        const PlayerData::RaceEntry& entry = *data.Player->ActiveRaceEntry;
        frame.HasEntry = true;
        frame.EntryOpen = entry.IsOpen();
        frame.SessionSecondsRemaining = entry.SessionTimeRemaining().TotalSeconds();
    }
    RaceComponents* race = mRaceComponents.TryGet();
    if (race && race->RaceManager) {
        frame.Stage = race->RaceManager->Stage;
        frame.StartTimer = race->RaceManager->StartTimer;
        frame.RaceStartDuration = race->RaceManager->RaceConfig.RaceStartDuration;
    }
    if (Player* player = race ? race->LocalPlayer() : nullptr) {
        if (RaceBehaviour* behaviour = player->Behaviour()) {
            frame.OffTrackGraceLeft = behaviour->OffTrackTimeRemaining();
            frame.RestartRequested = behaviour->ControlScheme && behaviour->ControlScheme->Restart;
        }
    }
    return frame;
}

void RaceController::OnUpdate() {
    if (!mRaceComponents) return;
    RaceSessionRules::Frame frame = ReadFrame();
    switch (RaceSessionRules::Decide(frame)) {
    case RaceSessionRules::Action::Finish:
        FinishRace();
        break;
    case RaceSessionRules::Action::Restart:
        RestartActiveRace();
        break;
    case RaceSessionRules::Action::ExitNextFrame:
        // Nothing leaves the race here: the flag travels in the next frame, and the rules then
        // decide what follows.
        ExitRace = true;
        break;
    case RaceSessionRules::Action::ExpireTicket: {
        // The flag is set even if the view or the entry is gone, and it stays in the following
        // frames until the screen is entered again.
        TicketExpired = true;
        RaceScreenData data = RaceScreenData::From(Application());
        if (RaceView* view = TypedView(); view && data.Player && data.Player->ActiveRaceEntry)
            view->OnSessionExpired(data.Player->ActiveRaceEntry->SessionEndTime);
        break;
    }
    case RaceSessionRules::Action::None:
        break;
    }
}

// Asks the rules a separate question from the one in OnUpdate, and acts on two answers only; any
// other result leaves the race as it is.
void RaceController::HandleRestart() {
    switch (RaceSessionRules::HandleRestart(ReadFrame())) {
    case RaceSessionRules::Action::Restart:
        RestartActiveRace();
        break;
    case RaceSessionRules::Action::ExitNextFrame:
        ExitRace = true;
        break;
    default:
        break;
    }
}

void RaceController::FinishRace() {
    if (RaceComponents* race = mRaceComponents.TryGet()) race->FinishRace();
    UpdateEventSummary();
    UpdateRaceTimings();
    EvaluateShowMissionProgressOverlay();
    // The summary and timings are already stored by now, so they are kept even when lost focus or
    // a pending transition stops the move to the results.
    if (HasFocus() && !HasPendingTransition()) Transition(_raceResultsTransition);
}

void RaceController::UpdateEventSummary() {
    RaceScreenData data = RaceScreenData::From(Application());
    RaceComponents* race = mRaceComponents.TryGet();
    if (!data.Menu || !race) return;
    Player* player = race->LocalPlayer();
    // A finish of -1 marks a run that did not reach the end, and goes in that form to both the
    // session and the race summary.
    int finish = player && player->Finished ? player->FinishTime : -1;
    if (data.Menu->ActiveRaceSession) {
        Vantle::IApplication* application = Application();
        // Saving the ghost is passed in as a callback, so the rules can ask for it without knowing
        // the application.
        RaceSessionRules::UpdateEventSummary(
            *data.Menu->ActiveRaceSession, finish, QualifyingTime, race->GhostRecorder.RecordedGhost(),
            [application](const Ghost& ghost) { RaceScreenData::SaveGhost(application, ghost); });
    }
    RaceBehaviour* behaviour = player ? player->Behaviour() : nullptr;
    data.Menu->UpdateRaceSummary(behaviour ? behaviour->DistanceTravelled : 0.0f,
                                 behaviour ? behaviour->NumCollisions : 0, finish);
    // Every finish is kept at once: a game killed in the results must not lose the run.
    data.Menu->Serialize();
}

void RaceController::UpdateRaceTimings() {
    RaceComponents* race = mRaceComponents.TryGet();
    if (!race) return;
    RaceScreenData data = RaceScreenData::From(Application());
    if (data.Menu && data.Menu->ActiveRaceSession)
        data.Menu->ActiveRaceSession->RaceTimings.Add(race->RaceTimings());
    // Resetting after the add keeps the same timings from being counted twice by the next call.
    // Without an active session they are simply dropped.
    race->RaceTimings().Reset();
}

void RaceController::Pause() {
    RaceComponents* race = mRaceComponents.TryGet();
    // Ignores a finished race and a pause already started; mPausing stays set until
    // OnBeforeTransitionIn clears it on the way back.
    if (!race || !race->RaceManager || race->RaceManager->Stage == RaceStage::GameOver || mPausing) return;
    if (!HasFocus() || HasPendingTransition()) return;
    Transition(_pauseTransition);
    mPausing = true;
}

void RaceController::HandleTransitionBack() {
    Pause();
}

void RaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    // These are the two names SetReplayGhost looks up, so a string added there belongs here as
    // well.
    needs.String(GoldMedalGhostNameStringId).String(PersonalBestGhostNameStringId);
    Vantle::DeclareTransition(_pauseTransition, needs);
    Vantle::DeclareTransition(_raceResultsTransition, needs);
}

void RaceController::Describe(Engine::FieldTable<RaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<RaceView>>();
    fields.Add("_pauseTransition", &RaceController::_pauseTransition);
    fields.Add("_raceResultsTransition", &RaceController::_raceResultsTransition);
    fields.Add("_missionProgressOverlayController", &RaceController::_missionProgressOverlayController);
}

void RaceController::EvaluateShowMissionProgressOverlay() {
    MissionProgressOverlayController* overlay = _missionProgressOverlayController.TryGet();
    // While the overlay is up nothing is marked as seen, so progress made meanwhile is still found
    // by a later call.
    if (!overlay || overlay->State() != Vantle::UIOverlayController::ViewState::Hidden) return;
    RaceScreenData data = RaceScreenData::From(Application());
    if (!data.Menu || !data.Title) return;
    std::vector<std::string> moved;
    for (auto it = data.Menu->DailyMissions.begin(); it != data.Menu->DailyMissions.end(); ++it) {
        MissionFactory::Mission& mission = it.value();
        if (data.Title->Missions.find(mission.MissionId) == data.Title->Missions.end()) continue;
        // Progress already seen elsewhere must not be announced again: with SeenRaceValue 2 and
        // SeenValue 5, a race value of 5 shows nothing, while 6 shows the mission and is stored.
        mission.SeenRaceValue = std::max(mission.SeenRaceValue, mission.SeenValue);
        int raceValue = MissionFactory::GetRaceValueForMissionId(*data.Menu, mission);
        // A locked mission does not take over the race value, so that progress can still be shown
        // once it is unlocked.
        if (raceValue > mission.SeenRaceValue && !mission.Locked) {
            moved.push_back(it->first);
            mission.SeenRaceValue = raceValue;
        }
    }
    if (!moved.empty() && ScreenManager()) {
        overlay->MissionUniqueIds = std::move(moved);
        Menu::ShowOverlay(ScreenManager(), overlay);
    }
    // Saved even when no mission moved, since the loop may have raised SeenRaceValue to SeenValue.
    data.Menu->Serialize();
}

} // namespace Tandor
