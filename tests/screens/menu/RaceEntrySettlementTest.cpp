// An open race entry is resumed, recovered or closed by where it came from, and a close never
// reports a time that belongs to another track or another device.
#include "screens/menu/root/RaceEntrySettlement.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

using Action = RaceEntrySettlement::Action;
using Entry = RaceEntrySettlement::Entry;
using Session = RaceEntrySettlement::Session;

// Each row is run through both OnEntry and CloseTime, so the action chosen and the time posted are
// checked against the same entry and session. A close time of -1 stands for having no time to
// post.
TEST(RaceEntrySettlement, EntryDecisionsAndTheTimeAClosePosts) {
    const std::string device = "device-a";
    struct Case {
        const char* what;
        Entry entry;
        std::optional<Session> session;
        Action onEntry;
        float closeTime;
    };
    // The flag ending each Entry is true while the race can still be resumed and false once the
    // window is over. A session best of 0 means no best was set, so that row closes with -1
    // although its track and device match.
    const Case cases[] = {
        {"no session", {"t1", "device-a", true}, std::nullopt, Action::Close, -1},
        {"another track's best", {"t1", "device-a", true}, Session{"t2", 41.5f}, Action::Close, -1},
        {"another device's entry", {"t1", "device-b", true}, Session{"t1", 41.5f}, Action::Close, -1},
        {"resumable", {"t1", "device-a", true}, Session{"t1", 41.5f}, Action::AskToResume, 41.5f},
        {"window over, a best",
         {"t1", "device-a", false},
         Session{"t1", 41.5f},
         Action::ShowRecoveredSession,
         41.5f},
        {"window over, no best", {"t1", "device-a", false}, Session{"t1", 0}, Action::Close, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RaceEntrySettlement::OnEntry(c.entry, c.session, device), c.onEntry);
        EXPECT_FLOAT_EQ(RaceEntrySettlement::CloseTime(c.entry, c.session, device), c.closeTime);
    }
}

// The player's answer matters only while a session exists: with none, even a yes closes the entry.
TEST(RaceEntrySettlement, AnsweringTheResumeQuestion) {
    const Entry entry{"t1", "device-a", true};
    EXPECT_EQ(RaceEntrySettlement::OnResumeAnswer(entry, Session{"t1", 40}, "device-a", true),
              Action::Resume);
    EXPECT_EQ(RaceEntrySettlement::OnResumeAnswer(entry, Session{"t1", 40}, "device-a", false),
              Action::ShowRecoveredSession);
    // Declining with a best of 40 shows the recovered session, but with a best of 0 there is
    // nothing to show.
    EXPECT_EQ(RaceEntrySettlement::OnResumeAnswer(entry, Session{"t1", 0}, "device-a", false), Action::Close);
    // The session went while the question was up.
    EXPECT_EQ(RaceEntrySettlement::OnResumeAnswer(entry, std::nullopt, "device-a", true), Action::Close);
}

} // namespace
} // namespace Tandor
