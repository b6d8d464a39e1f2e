/*
 * Checks how ghost sync results become a message, an icon state and lists of tracks. The static
 * functions of SyncView, DataSyncWidget and GhostSyncLists are tested first, from tables of input
 * and expected output. The list tests then feed hand-built player and title records through
 * GhostSyncLists::Build. Last, a fixture wires a SyncView to an icon and text components, and
 * Refresh is called with ready-made list strings, so the view is tested apart from the code that
 * builds those strings.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiFixture.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/race/sync/DataSyncWidget.h"
#include "screens/race/sync/GhostSyncLists.h"
#include "screens/race/sync/SyncView.h"
#include "screens/widgets/LocalisedText.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace Tandor;
using Reason = SyncView::GhostUploadResult;

TEST(SyncMessage, EachStateHasItsHeaderAndBody) {
    struct Case {
        bool Syncing;
        Reason Latest;
        bool WrongDevice, Missing;
        std::string Header, Body;
    };
    // The first rows set several conditions at once to fix their precedence. Syncing beats a
    // refused upload and both ghost flags, and leaves the body empty. A ghost on another device
    // beats both a missing one and a lost connection. The missing flag then beats a successful
    // upload.
    const Case cases[] = {
        {true, Reason::RefusedCheat, true, true, "GHOST_SYNC_STATE_SYNCING", ""},
        {false, Reason::Success, false, false, "GHOST_SYNC_STATE_OK", ""},
        {false, Reason::NoServerConnection, true, true, "GHOST_SYNC_ERROR_HEADER_MISSING_FILE",
         "GHOST_SYNC_ERROR_OTHER_DEVICE"},
        {false, Reason::Success, false, true, "GHOST_SYNC_ERROR_HEADER_MISSING_FILE",
         "GHOST_SYNC_ERROR_MISSING_FILE"},
        {false, Reason::UnexpectedFile, false, false, "GHOST_SYNC_ERROR_HEADER_NO_CONNECTION_CLIENT",
         "GHOST_SYNC_ERROR_NO_CONNECTION_CLIENT"},
        {false, Reason::NoClientConnection, false, false, "GHOST_SYNC_ERROR_HEADER_NO_CONNECTION_CLIENT",
         "GHOST_SYNC_ERROR_NO_CONNECTION_CLIENT"},
        {false, Reason::NoServerConnection, false, false, "GHOST_SYNC_ERROR_HEADER_NO_CONNECTION_SERVER",
         "GHOST_SYNC_ERROR_NO_CONNECTION_SERVER"},
        {false, Reason::RefusedBanned, false, false, "GHOST_SYNC_ERROR_HEADER_SERVER_REFUSED",
         "GHOST_SYNC_ERROR_BANNED"},
        {false, Reason::RefusedCheat, false, false, "GHOST_SYNC_ERROR_HEADER_SERVER_REFUSED",
         "GHOST_SYNC_ERROR_SERVER_REFUSED"},
        {false, Reason::BadLocalFile, false, false, "GHOST_SYNC_ERROR_HEADER_MISSING_FILE",
         "GHOST_SYNC_ERROR_MISSING_FILE"},
    };
    for (const Case& c : cases) {
        // With no sync running and both ghost flags off, the upload result alone picks the texts.
        // Some results share them: UnexpectedFile reads like NoClientConnection, and BadLocalFile
        // reads like the missing flag.
        auto [header, body] = SyncView::Message(c.Syncing, c.Latest, c.WrongDevice, c.Missing);
        // The printed number is the upload result, not the row. Success, NoServerConnection and
        // RefusedCheat appear in two rows, so the expected key is needed as well to find the
        // failing one.
        EXPECT_EQ(header, c.Header) << int(c.Latest);
        EXPECT_EQ(body, c.Body) << int(c.Latest);
    }
}

TEST(DataSyncWidget, StatesFollowTheFlagsAndTheGhostStatus) {
    using W = DataSyncWidget;
    // Columns are ready, error, syncing and idleDefault. The rows go down in rank: syncing wins
    // over an error, an error wins over ready, and idleDefault lifts a widget that is not ready
    // from Disabled to Idle.
    const std::tuple<bool, bool, bool, bool, std::string> flags[] = {
        {true, true, true, false, W::SyncingStateAnimationName},
        {true, true, false, false, W::AttentionStateAnimationName},
        {true, false, false, false, W::IdleStateAnimationName},
        {false, false, false, true, W::IdleStateAnimationName},
        {false, false, false, false, W::DisabledStateAnimationName},
    };
    for (const auto& [ready, error, syncing, idleDefault, state] : flags)
        EXPECT_EQ(W::StateFor(ready, error, syncing, idleDefault), state);

    // None and Missing are passed with syncing set and still give Disabled and Attention. Local is
    // the status that appears with both values, and there the flag decides between Syncing and
    // Idle.
    const std::tuple<GhostStatus, bool, std::string> statuses[] = {
        {GhostStatus::None, true, W::DisabledStateAnimationName},
        {GhostStatus::Cloud, false, W::DisabledStateAnimationName},
        {GhostStatus::Missing, true, W::AttentionStateAnimationName},
        {GhostStatus::OtherDevice, false, W::AttentionStateAnimationName},
        {GhostStatus::Local, true, W::SyncingStateAnimationName},
        {GhostStatus::Local, false, W::IdleStateAnimationName},
    };
    for (const auto& [status, syncing, state] : statuses)
        EXPECT_EQ(W::StateFor(status, syncing), state) << int(status);
}

TEST(GhostSyncLists, TimesAreMinutesSecondsAndCutHundredths) {
    EXPECT_EQ(GhostSyncLists::FormatTime(0), "00:00.00");
    // Times are in milliseconds: 83,459 is one minute, 23 seconds and 459 ms. The 459 is cut to 45
    // hundredths, where rounding would give 46.
    EXPECT_EQ(GhostSyncLists::FormatTime(83'459), "01:23.45");
    // The whole hour drops out and leaves 61,999 ms. Its 999 ms are cut to 99, so nothing carries
    // into the seconds; rounding would show 01:02.00.
    EXPECT_EQ(GhostSyncLists::FormatTime(3'600'000 + 61'999), "01:01.99"); // minutes of the hour
    // A negative time is shown as zero, with no minus sign.
    EXPECT_EQ(GhostSyncLists::FormatTime(-5), "00:00.00");
    // The placeholders take the track name, the player's time and the server's time, in that
    // order. A server time of 0 means there is none, and the word None stands in its place.
    EXPECT_EQ(GhostSyncLists::Entry("{0} {1} {2}", "Canyon", 61'000, 0), "Canyon 01:01.00 None");
    EXPECT_EQ(GhostSyncLists::Entry("{0} {1} {2}", "Canyon", 61'000, 60'500), "Canyon 01:01.00 01:00.50");
    // A broken translation still names the track.
    EXPECT_EQ(GhostSyncLists::Entry("{0} {3", "Canyon", 61'000, 0), "Canyon");
}

namespace {

/// Results in the order a player gets them: a lost ghost, one waiting here, one from another
/// device, one already online, and one of a track the title no longer has.
struct SyncData {
    PlayerData Player;
    TitleData Title;
    SyncData() {
        // The title knows these four tracks. The result for "gone" below has no entry here, which
        // is the case where Build has no name to show.
        for (const char* id : {"a", "b", "c", "d"}) {
            TitleData::Track track;
            track.Id = id;
            track.FullName = std::string("Track ") + id;
            Title.Tracks[id] = track;
        }
        // The id is both the map key and the result's own TrackId, so the two cannot differ in
        // these records.
        auto add = [&](const char* id, GhostStatus status, int time) {
            PlayerData::TrackResult result;
            result.TrackId = id;
            result.Time = time;
            result.Status = status;
            Player.TrackResults[id] = result;
        };
        add("a", GhostStatus::Missing, 50'000);
        add("gone", GhostStatus::Local, 40'000);
        add("b", GhostStatus::Local, 41'000);
        add("c", GhostStatus::OtherDevice, 42'000);
        add("d", GhostStatus::Cloud, 43'000);
        // The statistic holds the maximum minus the time, so a faster lap gives a larger number.
        // Build has to subtract again: 51,000 ms comes back as 00:51.00. The other tracks have no
        // statistic and show None.
        Player.Statistics["a"] = Globals::LeaderboardMaxValue - 51'000; // the server's time
    }
};

} // namespace

TEST(GhostSyncLists, SortsLinesByStatusAndLeavesOutUnknownTracks) {
    SyncData data;
    GhostSyncLists lists = GhostSyncLists::Build(data.Player, data.Title, "{0} {1} {2}");
    // The result for "gone" is Local too, but it leaves no line here because its track is not in
    // the title. Track d is Cloud and appears in none of the three lists.
    EXPECT_EQ(lists.Unsynced, "Track b 00:41.00 None<br>");
    EXPECT_EQ(lists.WrongDevice, "<#F3DB46>Track c 00:42.00 None</color><br>");
    // The colour tags wrap the line and the break follows after them. The other-device list uses
    // the same shape with its own colour.
    EXPECT_EQ(lists.Missing, "<#FF6500>Track a 00:50.00 00:51.00</color><br>");
    // These are track ids, not display names, so a caller can look the results up again.
    EXPECT_EQ(lists.MissingTrackIds, std::vector<std::string>{"a"});

    // The last argument limits the result to missing ghosts. The other two lists must come back
    // empty, while the missing one stays exactly as in the full build.
    GhostSyncLists missingOnly = GhostSyncLists::Build(data.Player, data.Title, "{0} {1} {2}", true);
    EXPECT_TRUE(missingOnly.Unsynced.empty());
    EXPECT_TRUE(missingOnly.WrongDevice.empty());
    EXPECT_EQ(missingOnly.Missing, lists.Missing);
}

class SyncViewTest : public Engine::Testing::UiTest {
protected:
    // Makes a named child object with one text component, so a test can fill a view's text fields
    // without loading a screen from content.
    LocalisedText& Text(Engine::SceneObject& parent, const char* name) {
        return Engine::SceneObject::Create(name, &parent).AddComponent<LocalisedText>();
    }
};

TEST_F(SyncViewTest, ListsOtherDeviceLinesBeforeMissingOnesAndEmptiesTheListWhenAllIsWell) {
    Engine::SceneObject& canvas = MakeCanvas();
    Engine::SceneObject& object = Engine::SceneObject::Create("Sync", &canvas);
    auto& view = object.AddComponent<SyncView>();
    auto& widget = Engine::SceneObject::Create("Icon", &object).AddComponent<DataSyncWidget>();
    // The underscored fields are wired by hand, and all of them before the first Refresh, which
    // writes its results through them.
    view._syncWidget = widget;
    view._dialogMessageHeaderText = Text(object, "Header");
    view._dialogMessageBodyText = Text(object, "Body");
    view._unsyncedDataHeaderText = Text(object, "ListHeader");
    view._unsyncedDataText = Text(object, "List");

    view.Refresh(false, Reason::Success, "local<br>", "yellow<br>", "orange<br>");
    // The parts come as local, other device, missing. Each part already ends in a break and one
    // more goes between neighbours, which shows as a blank line; none is added after the last
    // part.
    EXPECT_EQ(view._unsyncedDataText->LocalisedString(), "local<br><br>yellow<br><br>orange<br>");
    EXPECT_EQ(view._unsyncedDataHeaderText->StringId(), "GHOST_UNSYNCED_DATA_HEADER");
    // The upload itself succeeded, so the message comes from the lists. Both the other-device and
    // the missing list have lines here, and the other device wins.
    EXPECT_EQ(view._dialogMessageBodyText->StringId(), "GHOST_SYNC_ERROR_OTHER_DEVICE");
    EXPECT_EQ(widget.State(), DataSyncWidget::AttentionStateAnimationName);

    // The same view is used again, so this also proves that texts left by the call before are
    // cleared, the list header included.
    view.Refresh(false, Reason::Success, "", "", "");
    EXPECT_EQ(view._unsyncedDataText->LocalisedString(), "");
    EXPECT_EQ(view._unsyncedDataHeaderText->StringId(), "");
    EXPECT_EQ(view._dialogMessageHeaderText->StringId(), "GHOST_SYNC_STATE_OK");
    EXPECT_EQ(view._dialogMessageBodyText->StringId(), "");
    EXPECT_EQ(widget.State(), DataSyncWidget::DisabledStateAnimationName);
    // The next call has the same arguments as the last one, so the change from Disabled to Idle
    // comes from this flag alone.
    widget._showIdleAsDefault = true;
    view.Refresh(false, Reason::Success, "", "", "");
    EXPECT_EQ(widget.State(), DataSyncWidget::IdleStateAnimationName);

    // A failed upload alone still calls for attention, with nothing listed.
    view.Refresh(false, Reason::NoServerConnection, "", "", "");
    // The idle default is still set from above, so a failed upload is shown to outrank it.
    EXPECT_EQ(widget.State(), DataSyncWidget::AttentionStateAnimationName);
    EXPECT_EQ(view._dialogMessageHeaderText->StringId(), "GHOST_SYNC_ERROR_HEADER_NO_CONNECTION_SERVER");
}

TEST_F(SyncViewTest, AGreyIconIgnoresClicksAndALitOneAnswersThem) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Icon");
    auto& widget = object.AddComponent<DataSyncWidget>();
    int clicks = 0;
    // The handler holds a reference to a local counter, so the widget must not be clicked after
    // this test returns.
    widget.ButtonHandler.Add([&] { ++clicks; });
    // The icon starts out Disabled before any Refresh, so a widget nobody has updated yet ignores
    // clicks.
    EXPECT_EQ(widget.State(), DataSyncWidget::DisabledStateAnimationName);
    widget.OnButtonClicked();
    EXPECT_EQ(clicks, 0);
    widget.Refresh(GhostStatus::Missing, false);
    widget.OnButtonClicked();
    EXPECT_EQ(clicks, 1);
    // A ghost that is online turns the icon back to Disabled. The handler is still attached, so
    // the count staying at 1 shows that the state blocks the click.
    widget.Refresh(GhostStatus::Cloud, false);
    widget.OnButtonClicked();
    EXPECT_EQ(clicks, 1);
}
