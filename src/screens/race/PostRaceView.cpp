/*
 * Runs the post-race view as a chain of clips: run, finished, tally, then cash-out or straight to
 * exit. Play starts a clip and derives the active buttons from its name, so the two change
 * together; HoldTally and the end of Cashout set the buttons directly. The tally and the cash-out
 * are tasks whose handles show whether they are running, and mSkipTally cuts the tally's waits
 * short. Setup stops and resets all of this, so it comes before either sequence.
 */
#include "screens/race/PostRaceView.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/Button.h"

#include "engine/ui/widgets/ScrollRect.h"
#include "framework/ui/PlayablesController.h"
#include "screens/race/ProgressionLineWidget.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/LocalisedText.h"
#include <string_view>
#include <utility>

namespace Tandor {

void PostRaceView::Play(const char* clip) {
    if (_contentStatePlayable) _contentStatePlayable->Play(clip);
    // The buttons follow the name even when no playable is set. The cash-out-to-exit clip matches
    // none of the groups below, so all five buttons go away while the points are counted.
    std::string_view state = clip;
    // Only the buttons a state shows are there at all: a hidden one would still take the presses
    // and hold the fingers of its keys in the place of the one shown.
    bool run = state == StateRun_AnimationName;
    bool finished = state == StateFinished_AnimationName || state == TransitionRunToFinished_AnimationName ||
                    state == TransitionFinishedToTally_AnimationName || state == StateTally_AnimationName;
    bool cashOut = state == TransitionTallyToCashout_AnimationName;
    bool exit = state == TransitionTallyToExit_AnimationName;
    SetButtons(run, finished, cashOut, exit);
}

void PostRaceView::SetButtons(bool run, bool finished, bool cashOut, bool exit) {
    for (auto [button, on] :
         {std::pair{&RaceButton, run}, std::pair{&RetireButton, run}, std::pair{&ContinueButton, finished},
          std::pair{&CashOutButton, cashOut}, std::pair{&ExitButton, exit}})
        if (*button) {
            (*button)->GetSceneObject().SetActive(on);
            (*button)->SetInteractable(on);
        }
}

// A missing playable counts as finished; otherwise the tasks waiting on it would never go on.
bool PostRaceView::ClipFinished() const {
    return !_contentStatePlayable || _contentStatePlayable->IsFinished();
}

void PostRaceView::Setup(const std::map<int, DriverTierReward>& rewards, const std::string& trackName,
                         int driverLevel, int driverPoints, int pointsToNextLevel, int pointsPerLevel,
                         const RaceEntryTicket* raceEntry, bool ticketActive) {
    // Tasks left from an earlier session would go on playing clips and switching buttons over the
    // new state, so they are stopped before the handles are emptied.
    StopAllTasks();
    mTallyCoroutine = {};
    mCashoutCoroutine = {};
    // A skip left over from the last session would cut the next tally short.
    mSkipTally = false;
    if (_raceEntryWidget) _raceEntryWidget->Setup(raceEntry);
    Play(ticketActive ? StateRun_AnimationName : StateFinished_AnimationName);
    if (_trackNameText) _trackNameText->SetLocalisedText(trackName);
    if (_driverWidget)
        _driverWidget->Setup(rewards, driverLevel, driverPoints, pointsToNextLevel, pointsPerLevel);
    if (_pointsCounter) _pointsCounter->SnapTo(0);
}

void PostRaceView::SetupProgressionElements(int sessionStartPersonalBest, int sessionPersonalBest,
                                            int previousPersonalBest, int personalBestTime,
                                            int currentRunTime, bool wasPBRun, int worldRecordTime,
                                            const std::string& worldRecordName, int qualifyingTime,
                                            std::span<const int> medalTimes,
                                            std::span<const int> medalPoints) {
    if (_progressionLineWidget)
        _progressionLineWidget->Setup(sessionStartPersonalBest, sessionPersonalBest, previousPersonalBest,
                                      personalBestTime, currentRunTime, wasPBRun, worldRecordTime,
                                      worldRecordName, qualifyingTime, medalTimes, medalPoints);
}

void PostRaceView::SkipProgression() {
    if (_progressionLineWidget) _progressionLineWidget->SkipWorldRecordSequence();
}

void PostRaceView::OnGainFocus() {
    if (_progressionLineWidget) _progressionLineWidget->BeginAnimateWorldRecord();
}

void PostRaceView::SetInactiveState() {
    Play(TransitionRunToFinished_AnimationName);
}

void PostRaceView::HoldTally() {
    if (!_contentStatePlayable) return;
    // Set goes around Play, so the buttons are chosen here as well: Continue alone, just as Play
    // would choose for this state.
    _contentStatePlayable->Set(StateTally_AnimationName);
    SetButtons(false, true, false, false);
}

void PostRaceView::SkipTally() {
    // The flag ends this view's own waits. The line widget has to be told separately, because
    // Tally also waits for the line's task to stop.
    mSkipTally = true;
    if (_progressionLineWidget) _progressionLineWidget->SkipTallySequence();
}

void PostRaceView::BeginTallyResults(int sessionStartPersonalBest, int sessionBestTime,
                                     int pointsTotalEarned) {
    // A second call during the tally is taken as a request to skip it, so one button can both
    // start and shorten the sequence.
    if (mTallyCoroutine.IsRunning()) {
        SkipTally();
        return;
    }
    mTallyCoroutine = StartTask(Tally(sessionStartPersonalBest, sessionBestTime, pointsTotalEarned));
}

Engine::Task PostRaceView::Tally(int sessionStart, int sessionBest, int points) {
    // Lets the clip in progress, such as run to finished, play out before the next one replaces
    // it.
    co_await Engine::WaitUntil([this] { return ClipFinished(); });
    // Without a session best there is nothing to move along the line, so the sequence goes
    // directly to its closing clip.
    if (sessionBest > 0) {
        Play(TransitionFinishedToTally_AnimationName);
        co_await Engine::WaitUntil([this] { return ClipFinished() || mSkipTally; });
        // Stays empty when there is no line widget, and the wait for it below then ends at once.
        Engine::TaskHandle line;
        if (_progressionLineWidget)
            line = _progressionLineWidget->CreateAnimateTallyCoroutine(sessionStart, sessionBest,
                                                                       _pointsCounter.TryGet());
        co_await Engine::NextFrame();
        if (_contentStatePlayable) _contentStatePlayable->Director().Resume();
        co_await Engine::WaitUntil([line] { return !line.IsRunning(); });
        // Sets the exact total, wherever the line's animation left the counter, because Cashout
        // later reads its amount from there.
        if (_pointsCounter) _pointsCounter->SnapTo(static_cast<float>(points));
        double until = Engine::Time::Seconds() + _tallyToCashoutSequenceDelay;
        // The flag is not reset after the earlier waits, so a skip made during the line animation
        // also drops this pause.
        co_await Engine::WaitUntil([this, until] { return mSkipTally || Engine::Time::Seconds() >= until; });
    }
    // With 0 points there is nothing to cash out, and the view offers Exit directly.
    Play(points > 0 ? TransitionTallyToCashout_AnimationName : TransitionTallyToExit_AnimationName);
    // The line scrolls to the session best, or to the best from the session's start if no time was
    // set.
    if (_progressionLineWidget)
        StartTask(
            _progressionLineWidget->AnimateScrollOrSkip(sessionBest > 0 ? sessionBest : sessionStart, 0.5f));
}

void PostRaceView::BeginCashout(int sessionBestTime, int driverLevel, int driverPoints,
                                int pointsToNextLevel) {
    // Unlike the tally, a repeated call is ignored; the cash-out cannot be skipped.
    if (mCashoutCoroutine.IsRunning()) return;
    mCashoutCoroutine = StartTask(Cashout(sessionBestTime, driverLevel, driverPoints, pointsToNextLevel));
}

Engine::Task PostRaceView::Cashout(int sessionBest, int level, int points, int toNext) {
    Play(TransitionCashoutToExit_AnimationName);
    ProgressionLineWidget* line = _progressionLineWidget.TryGet();
    // Taken once and applied again on each frame while the clip runs, so the line stays on the
    // session best even if something else moves the scroll.
    float hold = line ? line->GetScrollPositionForTime(sessionBest, true) : 0.0f;
    double start = Engine::Time::Seconds();
    while (Engine::Time::Seconds() - start < _cashOutStartDelay) {
        if (line && line->ScrollRect() && !ClipFinished())
            line->ScrollRect()->SetHorizontalNormalizedPosition(hold);
        co_await Engine::NextFrame();
    }
    float value = _pointsCounter ? _pointsCounter->Value() : 0.0f;
    // The count lasts longer for more points: 250 against a threshold of 500 lies halfway between
    // the two durations, and 500 or more takes the maximum. A threshold of 0 also takes the
    // maximum instead of dividing by zero.
    float duration = Engine::Mathf::Lerp(
        _cashOutCountDurationMin, _cashOutCountDurationMax,
        Engine::Mathf::Clamp01(_cashOutPointsThreshold > 0 ? value / _cashOutPointsThreshold : 1.0f));
    if (_pointsCounter) _pointsCounter->CountToFrom(0, value, duration);
    // Sharing one duration makes the driver strip fill while the counter empties.
    if (_driverWidget) _driverWidget->AnimateTo(level, points, toNext, duration);
    // Covers the count and the pause after it: with the defaults, 1 + 1.5 = 2.5 seconds.
    float left = duration + _cashOutPostCountDelay;
    while (left > 0) {
        if (line && line->ScrollRect() && !ClipFinished())
            line->ScrollRect()->SetHorizontalNormalizedPosition(hold);
        co_await Engine::NextFrame();
        left -= Engine::Time::DeltaTime();
    }
    if (_pointsCounter) _pointsCounter->SnapTo(0);
    if (_contentStatePlayable) _contentStatePlayable->Director().Resume();
    // Play removed the buttons when the cash-out began, so Exit first appears here, after the
    // count and its pause.
    SetButtons(false, false, false, true);
}

void PostRaceView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // The field is named by string here and in Describe, so renaming it means changing both.
    for (const char* clip : {StateRun_AnimationName, StateFinished_AnimationName, StateTally_AnimationName,
                             TransitionRunToFinished_AnimationName})
        needs.Clip(clip, "_contentStatePlayable");
    for (const char* clip : {TransitionFinishedToTally_AnimationName, TransitionTallyToCashout_AnimationName,
                             TransitionCashoutToExit_AnimationName, TransitionTallyToExit_AnimationName})
        needs.WaitsOn(clip, "_contentStatePlayable");
}

void PostRaceView::Describe(Engine::FieldTable<PostRaceView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ExitButton", &PostRaceView::ExitButton);
    fields.Add("CashOutButton", &PostRaceView::CashOutButton);
    fields.Add("ContinueButton", &PostRaceView::ContinueButton);
    fields.Add("RaceButton", &PostRaceView::RaceButton);
    fields.Add("RetireButton", &PostRaceView::RetireButton);
    fields.Add("_contentStatePlayable", &PostRaceView::_contentStatePlayable);
    fields.Add("_raceEntryWidget", &PostRaceView::_raceEntryWidget);
    fields.Add("_trackNameText", &PostRaceView::_trackNameText);
    fields.Add("_progressionLineWidget", &PostRaceView::_progressionLineWidget);
    fields.Add("_driverWidget", &PostRaceView::_driverWidget);
    fields.Add("_pointsCounter", &PostRaceView::_pointsCounter);
    fields.Add("_tallyToCashoutSequenceDelay", &PostRaceView::_tallyToCashoutSequenceDelay);
    fields.Add("_cashOutStartDelay", &PostRaceView::_cashOutStartDelay);
    fields.Add("_cashOutPointsThreshold", &PostRaceView::_cashOutPointsThreshold);
    fields.Add("_cashOutCountDurationMin", &PostRaceView::_cashOutCountDurationMin);
    fields.Add("_cashOutCountDurationMax", &PostRaceView::_cashOutCountDurationMax);
    fields.Add("_cashOutPostCountDelay", &PostRaceView::_cashOutPostCountDelay);
}

} // namespace Tandor
