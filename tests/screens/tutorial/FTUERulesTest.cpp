// The tutorial's rules: the event buttons, passing and failing a test run, the tips and the
// restart advice.
#include "screens/tutorial/FTUERules.h"

#include "race/rules/RaceBehaviour.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

using namespace FTUERules;
using B = ButtonState;
using Session = MenuState::FTUERaceSession;

// The limits that the tests below sit on or just beside. The last medal time, 20,000 ms, is the
// gold time and the goal of the timed event; the first event allows no collision and the second
// asks for three drift zones.
FTUEEventParameters Parameters() {
    FTUEEventParameters p;
    p.MaximumCollisions = 0;
    p.RequiredDriftZones = 3;
    p.MedalTimes = {30000, 25000, 20000};
    p.TipThresholdWalls = 2;
    p.TipThresholdDriftZones = 1;
    p.TipThresholdDriftAngle = 60;
    p.TipThresholdSteerDeceleration = 40;
    return p;
}

// A finish time of -1 stands for a run that did not finish. The time delta and the steering and
// drift angle values keep their defaults, so a test that needs them sets them itself.
Session Finished(int event, int finishTime, int walls = 0, int drifts = 0) {
    Session s;
    s.CurrentEventIndex = event;
    s.LastFinishTime = finishTime;
    s.LastWallCollisions = walls;
    s.LastDriftZones = drifts;
    return s;
}

TEST(FTUESelection, ButtonsFollowTheEventReached) {
    // An empty state means the layout gives that button no state of its own. A button index of -1
    // means that no button takes that part in the animation.
    struct Case {
        int Index;
        bool Completed, SeenIntro;
        std::array<std::optional<B>, 3> States;
        Sequence Animation;
        int CompleteButton, UnlockButton;
    };
    // Take index 1 with the last event completed: button 0 plays its completion, button 1 its
    // unlocking, and both states stay empty while button 2 is Locked. Without the pass the same
    // index gives plain Complete, Default and Locked, and no animation.
    const Case cases[] = {
        {0, false, true, {B::Default, B::Locked, B::Locked}, Sequence::None, -1, -1},
        {0, false, false, {std::nullopt, B::Locked, B::Locked}, Sequence::IntroductionUnlock, -1, 0},
        {1, true, true, {std::nullopt, std::nullopt, B::Locked}, Sequence::Unlock, 0, 1},
        {1, false, true, {B::Complete, B::Default, B::Locked}, Sequence::None, -1, -1},
        {2, true, true, {B::Complete, std::nullopt, std::nullopt}, Sequence::Unlock, 1, 2},
        {2, false, true, {B::Complete, B::Complete, B::Default}, Sequence::None, -1, -1},
        {3, true, true, {B::Complete, B::Complete, std::nullopt}, Sequence::FinalCompletion, 2, -1},
        {4, true, true, {std::nullopt, std::nullopt, std::nullopt}, Sequence::None, -1, -1},
    };
    for (const Case& c : cases) {
        SelectionLayout layout = SelectionFor(c.Index, c.Completed, c.SeenIntro);
        SCOPED_TRACE(testing::Message() << "index " << c.Index << " completed " << c.Completed);
        EXPECT_EQ(layout.States, c.States);
        EXPECT_EQ(layout.Animation, c.Animation);
        EXPECT_EQ(layout.CompleteButton, c.CompleteButton);
        EXPECT_EQ(layout.UnlockButton, c.UnlockButton);
    }
}

TEST(FTUESelection, APassAdvancesByOneAndIsKeptForTheNextLaunch) {
    MenuState menu;
    // No session exists yet, so EnterSelection has to make one and take its event from this stored
    // index. It returns true when a pass moved the player on, and false here.
    menu.FTUECurrentEventIndex = 1;
    EXPECT_FALSE(EnterSelection(menu));
    ASSERT_TRUE(menu.ActiveFTUESession);
    EXPECT_EQ(menu.ActiveFTUESession->CurrentEventIndex, 1); // a relaunch resumes there

    menu.ActiveFTUESession->CompletedLastEvent = true;
    EXPECT_TRUE(EnterSelection(menu));
    // The pass moves the session and the stored index together. If the stored one stayed behind, a
    // relaunch would send the player back to the event already passed.
    EXPECT_EQ(menu.ActiveFTUESession->CurrentEventIndex, 2);
    EXPECT_EQ(menu.FTUECurrentEventIndex, 2);
    EXPECT_TRUE(menu.ActiveFTUESession->CompletedLastEvent); // the unlock animation still reads it
}

TEST(FTUETestRun, PassesNeedTheExactGoal) {
    const FTUEEventParameters p = Parameters();
    struct Case {
        Session Run;
        bool Passes;
        int FailsAfter;
    };
    // Each event looks at its own goal. Five wall hits do not spoil the second event when exactly
    // three zones were driven, and the timed event passes with no zones at all at 19,999 ms.
    const Case cases[] = {
        {Finished(0, 21000, 0), true, 0},
        {Finished(0, 21000, 1), false, 0}, // fails of the first event are not counted
        {Finished(0, -1, 0), false, 0},    // not finished
        {Finished(1, 21000, 5, 3), true, 0},
        {Finished(1, 21000, 0, 2), false, 1},
        {Finished(1, 21000, 0, 4), false, 1}, // more zones than asked is not the goal either
        {Finished(2, 19999), true, 0},
        {Finished(2, 20000), false, 1}, // exactly the gold time is not faster than it
    };
    for (const Case& c : cases) {
        // FinishRun writes the pass and the fail count into the session, so it gets a copy and the
        // table stays constant.
        Session s = c.Run;
        FinishRun(s, p);
        SCOPED_TRACE(testing::Message()
                     << "event " << s.CurrentEventIndex << " time " << s.LastFinishTime << " walls "
                     << s.LastWallCollisions << " zones " << s.LastDriftZones);
        EXPECT_EQ(s.CompletedLastEvent, c.Passes);
        EXPECT_EQ(s.EventFails, c.FailsAfter);
    }
}

TEST(FTUETestRun, RecordingARunKeepsTheCarsCountersAndClearsThePass) {
    RaceBehaviour behaviour;
    behaviour.NumCollisions = 2;
    behaviour.DriftZones = 3;
    behaviour.FailedDriftZonesStartedLate = 1;
    behaviour.LargestDriftAngle = 45;
    Session s;
    // A pass left over from an earlier run. RecordRun must clear it, or that old pass would count
    // for the run being recorded.
    s.CompletedLastEvent = true;
    RecordRun(s, Parameters(), &behaviour, 21234);
    EXPECT_FALSE(s.CompletedLastEvent);
    EXPECT_EQ(s.LastFinishTime, 21234);
    // The delta is the gold time minus the finish time, 20,000 - 21,234, so a run that is too slow
    // has a negative one.
    EXPECT_EQ(s.LastFinishTimeDelta, -1234);
    EXPECT_EQ(s.LastWallCollisions, 2);
    EXPECT_EQ(s.LastDriftZones, 3);
    EXPECT_EQ(s.LastDriftTooLateZones, 1);
    EXPECT_FLOAT_EQ(s.LastLargestDriftAngle, 45);
    // The missed time is rounded up to the next hundredth: 1,234 ms becomes 1.24 s. A whole number
    // of hundredths stays as it is, so 1,230 ms gives 1.23.
    EXPECT_DOUBLE_EQ(MissedSeconds(s.LastFinishTimeDelta), 1.24);
    EXPECT_DOUBLE_EQ(MissedSeconds(-1230), 1.23);
}

TEST(FTUETips, ASlowTimedRunGetsTheFirstTipThatFits) {
    const FTUEEventParameters p = Parameters();
    // TestTip returns null when no tip fits. Turning that into an empty string lets every check
    // compare text and keeps a null pointer out of std::string.
    auto tip = [&](Session s) {
        const char* t = TestTip(s, p);
        return std::string(t ? t : "");
    };
    // Three seconds over gold, with no wall hits and enough drift zones, so none of the special
    // causes applies yet. The lines below add one cause at a time and take it back before the
    // next.
    Session slow = Finished(2, 23000, 0, 3);
    // One zone equals the threshold of 1 and already counts as too little drifting. Steering at 40
    // and two wall hits likewise give their tips on the threshold itself.
    EXPECT_EQ(tip(Finished(2, 23000, 0, 1)), "FTUE_TEST3_IF_NODRIFT");
    slow.LastLargestSteerDeceleration = 40;
    EXPECT_EQ(tip(slow), "FTUE_TEST3_IF_HARDSTEER");
    slow.LastLargestSteerDeceleration = 0;
    slow.LastLargestDriftAngle = 70;
    EXPECT_EQ(tip(slow), "FTUE_TEST3_IF_HARDDRIFT");
    slow.LastLargestDriftAngle = 0;
    EXPECT_EQ(tip(slow), "FTUE_TEST3_IF_SLOW");
    slow.LastWallCollisions = 2;
    EXPECT_EQ(tip(slow), "FTUE_TEST3_IF_COLLISION");
    EXPECT_EQ(tip(Finished(2, -1)), "");    // an aborted run gets none
    EXPECT_EQ(tip(Finished(2, 19000)), ""); // nor a fast one
    EXPECT_EQ(tip(Finished(1, 23000)), ""); // nor another event
}

TEST(FTUETips, EachNewDriftFailureIsToldOnce) {
    // DriftTip compares the run's failure counts with this record and updates it, so the same
    // record must be kept from call to call.
    DriftFailures told;
    EXPECT_EQ(DriftTip({}, told), nullptr);
    EXPECT_STREQ(DriftTip({1, 0, 0}, told), "FTUE_TEST2_IF_DRIFTTOOLATE");
    EXPECT_EQ(DriftTip({1, 0, 0}, told), nullptr);
    // Two counts rise at once, but a call returns one tip. The other stays due and comes out on
    // the next call with the same counts; after that there is nothing new to tell.
    EXPECT_STREQ(DriftTip({1, 1, 1}, told), "FTUE_TEST2_IF_DRIFTTOOEARLY");
    EXPECT_STREQ(DriftTip({1, 1, 1}, told), "FTUE_TEST2_IF_DRIFTCOLLISION");
    EXPECT_EQ(DriftTip({1, 1, 1}, told), nullptr);
}

TEST(FTUETips, RestartAdviceComesAfterAFailOnceTheRunGoesWrong) {
    const FTUEEventParameters p = Parameters();
    // The second event is judged by the last argument, the failed zones of the current run. One
    // failed zone is enough, but only once an earlier run has failed as well.
    Session s = Finished(1, -1);
    EXPECT_FALSE(RestartAdviceDue(s, p, 5, 1)); // no failed run yet
    s.EventFails = 1;
    EXPECT_FALSE(RestartAdviceDue(s, p, 5, 0)); // this run is still fine
    EXPECT_TRUE(RestartAdviceDue(s, p, 5, 1));
    s.SeenRestartTutorial = true;
    EXPECT_FALSE(RestartAdviceDue(s, p, 5, 1)); // once a session

    Session timed = Finished(2, -1);
    timed.EventFails = 1;
    // The running time is in seconds and the gold time in milliseconds. At 20.0 s the run is level
    // with the 20,000 ms and advice is not due; at 20.5 s it is, even with no failed zone.
    EXPECT_FALSE(RestartAdviceDue(timed, p, 20.0f, 0));
    EXPECT_TRUE(RestartAdviceDue(timed, p, 20.5f, 0));
    EXPECT_FALSE(RestartAdviceDue(Finished(0, -1), p, 99, 5)); // never in the first event
}

TEST(FTUEGoal, ProgressTurnsToPassOrFailDuringTheRun) {
    // Two zones are driven and none has failed. The second argument of EvaluateGoal is the value
    // shown so far, and NewValue is set when the progress differs from it: 2 against 1 reports 2,
    // while 2 against 2 reports nothing.
    GoalFrame drift{1, 3, false, -1, 0, 2, 0, 20000};
    EXPECT_EQ(EvaluateGoal(drift, 1).NewValue, 2);
    EXPECT_FALSE(EvaluateGoal(drift, 2).NewValue);
    drift.FailedDriftZones = 1;
    EXPECT_TRUE(EvaluateGoal(drift, 2).Fail);

    GoalFrame walls{0, 3, false, -1, 0, 0, 0, 20000};
    // No wall has been hit, but the run is still going, so there is no progress to report.
    // Finishing it turns the same count into a 1.
    EXPECT_FALSE(EvaluateGoal(walls, 0).NewValue);
    walls.Finished = true;
    walls.FinishTime = 15000;
    EXPECT_EQ(EvaluateGoal(walls, 0).NewValue, 1);
    walls.WallCollisions = 1;
    EXPECT_TRUE(EvaluateGoal(walls, 0).Fail);

    GoalFrame timed{2, 19.0f, true, 19000, 0, 0, 0, 20000};
    EXPECT_EQ(EvaluateGoal(timed, 0).NewValue, 1);
    // The car has not finished, yet 20.01 s is already past the gold time, so the goal fails
    // without waiting for the line.
    timed = {2, 20.01f, false, -1, 0, 0, 0, 20000};
    EXPECT_TRUE(EvaluateGoal(timed, 0).Fail);
}

TEST(FTUEGhost, StartsALittleAheadInTheFirstTwoEvents) {
    // The first two events take 0.35 s off the offset, so 3 becomes 2.65, and the third leaves it
    // alone. With 0.2 the result would fall below zero and is held at 0.
    EXPECT_FLOAT_EQ(GhostPlaybackOffset(3, 0), 2.65f);
    EXPECT_FLOAT_EQ(GhostPlaybackOffset(3, 1), 2.65f);
    EXPECT_FLOAT_EQ(GhostPlaybackOffset(3, 2), 3.0f);
    EXPECT_FLOAT_EQ(GhostPlaybackOffset(0.2f, 0), 0.0f);
}

} // namespace
} // namespace Tandor
