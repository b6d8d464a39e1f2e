/*
 * Turns the tutorial session's saved index and last-run counters into plain results: a button
 * layout, a pass or fail, a tip key, a goal step. A test run goes through RecordRun, then
 * FinishRun, which judges the stored numbers with Passed; EnterSelection later reads that mark to
 * move the index on, and SelectionFor lays out the buttons for it. Event indexes run from 0 to 2,
 * and index 3 means that the last event has been passed. Race times are compared in milliseconds.
 */
#include "screens/tutorial/FTUERules.h"

#include "race/rules/RaceBehaviour.h"

#include <cmath>
#include <cstdlib>

namespace Tandor {

void FTUEEventParameters::Describe(Engine::FieldTable<FTUEEventParameters>& fields) {
    fields.Add("EventOneGoalStringId", &FTUEEventParameters::EventOneGoalStringId);
    fields.Add("MaximumCollisions", &FTUEEventParameters::MaximumCollisions);
    fields.Add("EventTwoGoalStringId", &FTUEEventParameters::EventTwoGoalStringId);
    fields.Add("RequiredDriftZones", &FTUEEventParameters::RequiredDriftZones);
    fields.Add("EventThreeGoalStringId", &FTUEEventParameters::EventThreeGoalStringId);
    fields.Add("TipThresholdWalls", &FTUEEventParameters::TipThresholdWalls);
    fields.Add("TipThresholdDriftZones", &FTUEEventParameters::TipThresholdDriftZones);
    fields.Add("TipThresholdDriftAngle", &FTUEEventParameters::TipThresholdDriftAngle);
    fields.Add("TipThresholdSteerDeceleration", &FTUEEventParameters::TipThresholdSteerDeceleration);
    fields.Add("MedalTimes", &FTUEEventParameters::MedalTimes);
    fields.Add("RestartTutorialHeaderStringId", &FTUEEventParameters::RestartTutorialHeaderStringId);
    fields.Add("RestartInputActionStringId", &FTUEEventParameters::RestartInputActionStringId);
    fields.Add("RestartTutorialStringIds", &FTUEEventParameters::RestartTutorialStringIds);
    fields.Add("RestartTutorialThreshold", &FTUEEventParameters::RestartTutorialThreshold);
}

namespace FTUERules {

SelectionLayout SelectionFor(int index, bool completed, bool seenGameIntro) {
    using B = ButtonState;
    SelectionLayout layout;
    switch (index) {
    case 0:
        layout.States = {B::Default, B::Locked, B::Locked};
        // On the first visit the button is left without a state, because the introduction
        // animation sets it locked and then opens it.
        if (!seenGameIntro) {
            layout.States[0].reset();
            layout.Animation = Sequence::IntroductionUnlock;
            layout.UnlockButton = 0;
        }
        break;
    case 1:
    case 2:
        if (completed) {
            // The two buttons that the animation names get no state here. With index 2, button 0
            // is set complete, the animation completes button 1 and then opens button 2.
            for (int i = 0; i < index - 1; ++i)
                layout.States[size_t(i)] = B::Complete;
            if (index == 1) layout.States[2] = B::Locked;
            layout.Animation = Sequence::Unlock;
            layout.CompleteButton = index - 1;
            layout.UnlockButton = index;
        } else {
            // Coming back without a pass shows the standing position with no animation: index 1
            // gives complete, default, locked.
            for (int i = 0; i < EventCount; ++i)
                layout.States[size_t(i)] = i < index ? B::Complete : i == index ? B::Default : B::Locked;
        }
        break;
    case 3:
        layout.States = {B::Complete, B::Complete, std::nullopt};
        layout.Animation = Sequence::FinalCompletion;
        layout.CompleteButton = 2;
        break;
    default:
        break;
    }
    return layout;
}

bool EnterSelection(MenuState& menu) {
    // A new session takes up the saved index, so progress outlives the session object.
    if (!menu.ActiveFTUESession) {
        menu.ActiveFTUESession.emplace();
        menu.ActiveFTUESession->CurrentEventIndex = menu.FTUECurrentEventIndex;
    }
    MenuState::FTUERaceSession& session = *menu.ActiveFTUESession;
    if (!session.CompletedLastEvent) return false;
    // The pass stays marked until the next test run: the button animation below reads it.
    session.CurrentEventIndex += 1;
    menu.FTUECurrentEventIndex = session.CurrentEventIndex;
    return true;
}

void RecordRun(MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters,
               const RaceBehaviour* behaviour, int finishTime) {
    session.CompletedLastEvent = false;
    session.LastFinishTime = finishTime;
    // Negative when the run was slower than gold: gold 60000 and a finish of 61234 give -1234.
    session.LastFinishTimeDelta = parameters.GoldTime() - finishTime;
    if (!behaviour) return;
    session.LastWallCollisions = behaviour->NumCollisions;
    session.LastDriftZones = behaviour->DriftZones;
    session.LastLargestDriftAngle = behaviour->LargestDriftAngle;
    session.LastLargestSteerDeceleration = behaviour->LargestSteerDeceleration;
    session.LastDriftTooEarlyZones = behaviour->FailedDriftZonesStoppedEarly;
    session.LastDriftTooLateZones = behaviour->FailedDriftZonesStartedLate;
    session.LastDriftCollisionZones = behaviour->FailedDriftZonesCollision;
}

bool Passed(const MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters) {
    // An unfinished run is recorded with -1 and can't pass, whatever its counters say.
    if (session.LastFinishTime <= 0) return false;
    switch (session.CurrentEventIndex) {
    case 0:
        return session.LastWallCollisions == parameters.MaximumCollisions;
    case 1:
        return session.LastDriftZones == parameters.RequiredDriftZones;
    case 2:
        // Gold must be set and beaten outright: with gold at 60000, 59999 passes and 60000
        // doesn't.
        return parameters.GoldTime() > 0 && session.LastFinishTime < parameters.GoldTime();
    default:
        return false;
    }
}

// Needs RecordRun first, since Passed reads only what that stored in the session.
void FinishRun(MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters) {
    session.CompletedLastEvent = Passed(session, parameters);
    // The first event is retried as often as needed without it counting against the player.
    if (session.CurrentEventIndex > 0 && !session.CompletedLastEvent) session.EventFails += 1;
}

const char* TestTip(const MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters) {
    if (session.CurrentEventIndex != 2 || session.CompletedLastEvent ||
        session.LastFinishTime <= parameters.GoldTime())
        return nullptr;
    // The first match wins, so the order ranks the advice: too few drift zones, then hard
    // steering, then too wide a drift. Wall hits only decide between the last two tips.
    if (session.LastDriftZones <= parameters.TipThresholdDriftZones) return "FTUE_TEST3_IF_NODRIFT";
    if (session.LastLargestSteerDeceleration >= parameters.TipThresholdSteerDeceleration)
        return "FTUE_TEST3_IF_HARDSTEER";
    if (session.LastLargestDriftAngle >= parameters.TipThresholdDriftAngle) return "FTUE_TEST3_IF_HARDDRIFT";
    if (session.LastWallCollisions < parameters.TipThresholdWalls) return "FTUE_TEST3_IF_SLOW";
    return "FTUE_TEST3_IF_COLLISION";
}

// Each call tells one kind at most and raises only that kind's count in `told`. With one late and
// one early failure both new, the first call returns the late tip, the second the early one, the
// third nullptr. Counts must exceed those in `told`, so keeping it for another run holds tips back
// until that run has more failures.
const char* DriftTip(const DriftFailures& now, DriftFailures& told) {
    if (now.Total() <= 0) return nullptr;
    if (now.Late > told.Late) {
        told.Late = now.Late;
        return "FTUE_TEST2_IF_DRIFTTOOLATE";
    }
    if (now.Early > told.Early) {
        told.Early = now.Early;
        return "FTUE_TEST2_IF_DRIFTTOOEARLY";
    }
    if (now.Collision > told.Collision) {
        told.Collision = now.Collision;
        return "FTUE_TEST2_IF_DRIFTCOLLISION";
    }
    return nullptr;
}

bool RestartAdviceDue(const MenuState::FTUERaceSession& session, const FTUEEventParameters& parameters,
                      float raceTimeSeconds, int failedDriftZones) {
    if (session.SeenRestartTutorial) return false;
    // A negative gold time means none is set, and the timed event then never counts as going
    // wrong. The first event has no branch here, so it never brings up the advice.
    bool goingWrong = (session.CurrentEventIndex == 2 && parameters.GoldTime() >= 0 &&
                       raceTimeSeconds * 1000.0f > float(parameters.GoldTime())) ||
                      (session.CurrentEventIndex == 1 && failedDriftZones > 0);
    // The run under way counts as one more fail: with a threshold of 3, the advice comes during a
    // bad run after two recorded fails.
    return goingWrong && session.EventFails >= parameters.RestartTutorialThreshold - 1;
}

double MissedSeconds(int finishTimeDelta) {
    // Works for either sign. A delta of -1234 ms becomes 123.4 hundredths, rounds up to 124 and
    // gives 1.24 seconds.
    return std::ceil(std::abs(double(finishTimeDelta)) / 10.0) / 100.0;
}

float GhostPlaybackOffset(float raceStartDuration, int startGridOffset) {
    static constexpr int GhostOffsetMillis[EventCount] = {350, 350, 0};
    // An offset outside the table gets no lead. With a 3 second countdown, offset 0 starts the
    // ghost at 2.65 seconds and offset 2 at 3.
    int lead = startGridOffset >= 0 && startGridOffset < EventCount ? GhostOffsetMillis[startGridOffset] : 0;
    float offset = raceStartDuration - float(lead) / 1000.0f;
    return offset > 0 ? offset : 0;
}

// Failure is tested before progress, so a frame never yields both. NewValue stays empty unless the
// value changes, which lets a caller react once and not on every frame.
GoalStep EvaluateGoal(const GoalFrame& frame, int currentValue) {
    GoalStep step;
    switch (frame.EventIndex) {
    case 2:
        // The clock can fail the goal before the finish line: 60.5 seconds against a gold time of
        // 60000 fails at once. `Finished` is needed below because an unset finish time of -1 would
        // also be under gold.
        if (frame.GoldTime >= 0 && frame.RaceTimeSeconds * 1000.0f > float(frame.GoldTime))
            step.Fail = true;
        else if (currentValue == 0 && frame.Finished && frame.FinishTime < frame.GoldTime)
            step.NewValue = 1;
        break;
    case 1:
        if (frame.FailedDriftZones > 0)
            step.Fail = true;
        else if (frame.DriftZones != currentValue)
            step.NewValue = frame.DriftZones;
        break;
    case 0:
        if (frame.WallCollisions > 0)
            step.Fail = true;
        else if (currentValue == 0 && frame.Finished && frame.FinishTime > 0)
            step.NewValue = 1;
        break;
    default:
        break;
    }
    return step;
}

} // namespace FTUERules
} // namespace Tandor
