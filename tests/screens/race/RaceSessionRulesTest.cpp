/*
 * Checks what a frame of a race session leads to, and what a finish does to the stored times. The
 * first test takes one ordinary racing frame, lets each table row change the fields it is about
 * and compares the action Decide returns. The second sends one session through five finishes in a
 * row, so its blocks depend on the values left by those above and cannot be reordered freely.
 */
#include "screens/race/RaceSessionRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tandor;
using Action = RaceSessionRules::Action;

namespace {

// Fields not set here keep Frame's own defaults; the "racing" row confirms that the whole asks for
// no action, so other rows' results come from their change.
RaceSessionRules::Frame Racing() {
    RaceSessionRules::Frame frame;
    frame.HasEntry = true;
    frame.EntryOpen = true;
    frame.SessionSecondsRemaining = 300;
    frame.Stage = RaceStage::Race;
    frame.OffTrackGraceLeft = 1.5f;
    return frame;
}

Ghost Recorded(int time) {
    Ghost ghost;
    ghost.Time = time;
    return ghost;
}

} // namespace

TEST(RaceSessionRules, EachFrameFinishesRestartsOrExpiresByTheSessionsState) {
    struct Case {
        const char* What;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*Change)(RaceSessionRules::Frame&);
        Action Expected;
    };
    const Case cases[] = {
        {"racing", [](RaceSessionRules::Frame&) {}, Action::None},
        {"exit asked last frame", [](RaceSessionRules::Frame& f) { f.ExitRace = true; }, Action::Finish},
        {"no entry", [](RaceSessionRules::Frame& f) { f.HasEntry = false; }, Action::Finish},
        {"finished", [](RaceSessionRules::Frame& f) { f.Stage = RaceStage::GameOver; }, Action::Finish},
        {"session over", [](RaceSessionRules::Frame& f) { f.SessionSecondsRemaining = 0; }, Action::Finish},
        {"restart racing", [](RaceSessionRules::Frame& f) { f.RestartRequested = true; }, Action::Restart},
        {"restart in the countdown's first second",
         [](RaceSessionRules::Frame& f) {
             f.RestartRequested = true;
             f.Stage = RaceStage::Countdown;
             // The timer runs down: 2.5 still refuses a restart and 1.9 below allows it.
             f.StartTimer = 2.5f;
         },
         Action::None},
        {"restart later in the countdown",
         [](RaceSessionRules::Frame& f) {
             f.RestartRequested = true;
             f.Stage = RaceStage::Countdown;
             f.StartTimer = 1.9f;
         },
         Action::Restart},
        {"restart with the ticket closed",
         [](RaceSessionRules::Frame& f) {
             // The request decides here: the same closed entry without it gives ExpireTicket in
             // the next row.
             f.RestartRequested = true;
             f.EntryOpen = false;
         },
         Action::ExitNextFrame},
        {"ticket closes mid-race", [](RaceSessionRules::Frame& f) { f.EntryOpen = false; },
         Action::ExpireTicket},
        {"ticket already shown closed",
         [](RaceSessionRules::Frame& f) {
             f.EntryOpen = false;
             // Once the expiry has been shown it is not reported again, and the race runs on.
             f.TicketExpired = true;
         },
         Action::None},
        {"off the track too long, ticket open", [](RaceSessionRules::Frame& f) { f.OffTrackGraceLeft = 0; },
         Action::Restart},
        {"off the track too long, ticket closed",
         [](RaceSessionRules::Frame& f) {
             // The grace can run past zero, so a negative value must count as used up just like 0
             // above.
             f.OffTrackGraceLeft = -0.1f;
             f.EntryOpen = false;
             f.TicketExpired = true;
         },
         Action::Finish},
    };
    for (const Case& c : cases) {
        RaceSessionRules::Frame frame = Racing();
        c.Change(frame);
        EXPECT_EQ(RaceSessionRules::Decide(frame), c.Expected) << c.What;
    }
}

TEST(RaceSessionRules, QualifyingFinishesSetTheBestsAndSaveOnlyThisRunsGhost) {
    MenuState::CampaignRaceSession session;
    session.PersonalBest = 44000;
    std::vector<int> saved;
    // Keeps the time of each ghost handed over, so both the number of saves and their content can
    // be checked.
    auto save = [&](const Ghost& ghost) { saved.push_back(ghost.Time); };

    // Slower than the best: a session best only.
    EXPECT_FALSE(RaceSessionRules::UpdateEventSummary(session, 45000, 65000, Recorded(45000), save));
    EXPECT_EQ(session.SessionPersonalBest, 45000);
    EXPECT_EQ(session.PersonalBest, 44000);
    EXPECT_TRUE(saved.empty());

    // Exactly on the qualifying time counts, and a new best saves its ghost.
    EXPECT_TRUE(RaceSessionRules::UpdateEventSummary(session, 43000, 43000, Recorded(43000), save));
    EXPECT_EQ(session.PreviousPersonalBest, 44000);
    EXPECT_EQ(session.PersonalBest, 43000);
    EXPECT_TRUE(session.WasPBRun);
    EXPECT_EQ(saved, std::vector<int>{43000});

    // The recording of this run was dropped: the recorder still holds the earlier one, which must
    // not be stored as the new best.
    EXPECT_TRUE(RaceSessionRules::UpdateEventSummary(session, 42000, 65000, Recorded(43000), save));
    // The best follows the finish time even though the ghost is refused: 43000 on the recording
    // does not match 42000.
    EXPECT_EQ(session.PersonalBest, 42000);
    EXPECT_EQ(saved.size(), 1u);

    // One millisecond over qualifying, or no finish, changes nothing but the last time.
    EXPECT_FALSE(RaceSessionRules::UpdateEventSummary(session, 41000, 40999, Recorded(41000), save));
    // As a bare number -1 would beat any best, so it has to be ruled out as a finish first.
    EXPECT_FALSE(RaceSessionRules::UpdateEventSummary(session, -1, 65000, std::nullopt, save));
    EXPECT_EQ(session.PersonalBest, 42000);
    EXPECT_EQ(session.LastFinishTime, -1);
    // The flag was set by an earlier run and must be cleared by one that sets no best.
    EXPECT_FALSE(session.WasPBRun);
}
