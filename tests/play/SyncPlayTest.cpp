// Play-throughs of the ghost sync: a time whose ghost waits on this device shows on the options'
// sync page and goes up; an upload that cannot reach the server, a time set on another device
// and a lost ghost file each show their text; the lost one leads to the dialog that rolls the
// time back on the server.
#include "support/PlayWorld.h"

#include "application/VantleApplication.h"
#include "engine/core/Files.h"
#include "engine/platform/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/Globals.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/RaceConfig.h"
#include "race/ghosts/format/GhostFileService.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/hub/PlayerInfoBarController.h"
#include "screens/race/sync/DataSyncWidget.h"
#include "screens/race/sync/SyncDialogViewController.h"
#include "screens/race/sync/SyncViewController.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"
#include "server/ServerContent.h"
#include "server/ServerTestSupport.h"

namespace Tandor::Testing {
namespace {

class SyncPlay : public PlayWorld {
protected:
    Ghosts::GhostFileService* Store() const { return FindGhostFileService(App()); }
    PlayerData* Player() const { return Menu::Player(App()); }

    /// The first track of the title data and the time of a real run on it.
    std::pair<std::string, int> FirstTrack() const {
        const TitleData* title = Menu::Title(App());
        if (!title || title->Tracks.empty()) return {{}, 0};
        const std::string id = title->Tracks.begin()->first;
        std::optional<Ghost> run = BakedRun(id);
        return {id, run ? run->Time : 0};
    }
    /// The record ghost the bake drove on the track: a run that the server's checks accept.
    static std::optional<Ghost> BakedRun(const std::string& trackId) {
        auto bytes = Engine::Files::ReadBytes(ServerContent::FindLegendGhostFolder() / "campaign" /
                                              (trackId + ".ghost"));
        return bytes ? Tandor::GhostFileService::LoadGhostFromBytes(*bytes) : std::nullopt;
    }
    /// That run kept on this device as the player's own best of `timeMs`, as a finished race keeps it.
    void KeepOwnGhost(const std::string& trackId, int timeMs) {
        std::optional<Ghost> run = BakedRun(trackId);
        ASSERT_TRUE(run.has_value());
        run->SetMetadata(Store()->GameData->PlayerId(), "Driver", trackId, Globals::RaceType_Campaign, timeMs,
                         run->RecordedFrameRate, true);
        Store()->SaveGhost(std::make_shared<const Ghost>(std::move(*run)));
    }

    /// A finished session on the server with this time, as if a race had been run on `deviceId`.
    bool SetTimeOnServer(const std::string& trackId, int timeMs, const std::string& deviceId) {
        PlayerData* player = Player();
        if (!player) return false;
        RaceConfig config;
        config.TrackId = trackId;
        config.RaceType = Globals::RaceType_Campaign;
        std::optional<bool> entered, exited;
        player->EnterRace(config, false, deviceId,
                          [&](std::optional<BoolResult> r) { entered = r && r->IsValid; });
        if (!Pump([&] { return entered.has_value(); }) || !*entered) return false;
        player->ExitRace(Globals::RaceType_Campaign, trackId, timeMs, deviceId,
                         [&](std::optional<RewardResult> r) { exited = r.has_value(); });
        return Pump([&] { return exited.has_value(); }) && *exited;
    }
    bool RefreshTracks() {
        std::optional<bool> done;
        Player()->Refresh(
            std::vector<std::string>{Globals::PlayerDataKey_Tracks, Globals::PlayerDataKey_Race},
            [&](bool ok) { done = ok; });
        return Pump([&] { return done.has_value(); }) && *done;
    }

    SyncView* SyncPage() const {
        auto* tab = Engine::Resources::Load<SyncViewController>("screens/SyncTab");
        return tab ? tab->TypedView() : nullptr;
    }
    static std::string Shown(const Engine::Handle<LocalisedText>& text) {
        return text ? text->LocalisedString() : std::string();
    }
    bool OpenSyncTab() {
        if (!Tap("Options") || !WaitForScreen("GameplayTab")) return false;
        return Tap("GHOSTS") && WaitForScreen("SyncTab");
    }
    /// Holds a finger on the button for `seconds` of game time.
    void Hold(Engine::Button& button, double seconds, const std::string& pictureHalfway = {}) {
        auto* rect = button.GetSceneObject().GetComponent<Engine::RectTransform>();
        const auto& r = rect->ScreenRect();
        Engine::Vector2 centre{r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
        Engine::Input::Main().MouseButtonDown(0, centre);
        Seconds(seconds / 2);
        if (!pictureHalfway.empty()) Screenshot(pictureHalfway);
        Seconds(seconds / 2);
        Engine::Input::Main().MouseButtonUp(0, centre);
        Frame();
    }
};

TEST_F(SyncPlay, AGhostWaitingHereIsListedWhileItGoesUpAndTheTabThenSaysAllIsOnline) {
    ASSERT_TRUE(StartNewGame());
    auto [trackId, time] = FirstTrack();
    ASSERT_FALSE(trackId.empty());
    ASSERT_TRUE(SetTimeOnServer(trackId, time, DeviceId));
    // The run's ghost, kept on the device as a finished race keeps it.
    KeepOwnGhost(trackId, time);

    ASSERT_TRUE(OpenSyncTab());
    ASSERT_TRUE(RefreshTracks());
    ASSERT_TRUE(Store()->SyncingGhosts());
    Frames(2);
    SyncView* page = SyncPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page->_dialogMessageHeaderText), "Uploading your ghosts…");
    EXPECT_EQ(Shown(page->_unsyncedDataHeaderText), "NOT IN SYNC");
    const std::string name = Menu::Title(App())->FindTrack(trackId)->FullName;
    EXPECT_NE(Shown(page->_unsyncedDataText).find(name), std::string::npos) << Shown(page->_unsyncedDataText);
    EXPECT_NE(Shown(page->_unsyncedDataText).find(GhostSyncLists::FormatTime(time)), std::string::npos);
    EXPECT_EQ(page->_syncWidget->State(), DataSyncWidget::SyncingStateAnimationName);
    Seconds(0.3);
    Screenshot("sync-uploading");

    ASSERT_TRUE(Pump([&] { return !Store()->SyncingGhosts(); }, 60 * 30));
    Frames(2);
    EXPECT_EQ(Player()->GetTrackGhostStatus(trackId), GhostStatus::Cloud);
    EXPECT_EQ(Shown(page->_dialogMessageHeaderText), "All your ghosts are saved online.");
    EXPECT_EQ(Shown(page->_unsyncedDataText), "");
    EXPECT_EQ(page->_syncWidget->State(), DataSyncWidget::IdleStateAnimationName);
    Seconds(0.5);
    Screenshot("sync-ok");
}

TEST_F(SyncPlay, AnUploadThatCannotReachTheServerIsExplainedAndTheIconAsksForAttention) {
    ASSERT_TRUE(StartNewGame());
    auto [trackId, time] = FirstTrack();
    ASSERT_TRUE(SetTimeOnServer(trackId, time, DeviceId));
    KeepOwnGhost(trackId, time);
    ASSERT_TRUE(RefreshTracks());
    // The pass that started with the refresh goes up; the next one finds the server gone.
    ASSERT_TRUE(Pump([&] { return !Store()->SyncingGhosts(); }, 60 * 30));
    ASSERT_TRUE(SetTimeOnServer(trackId, time - 2000, DeviceId));
    KeepOwnGhost(trackId, time - 2000);
    ASSERT_TRUE(RefreshTracks());
    ExpectLogged("127.0.0.1:1");
    ExpectLogged("NotifyGhostUpload");
    StopServer();
    ASSERT_TRUE(OpenSyncTab());
    ASSERT_TRUE(Pump([&] { return !Store()->SyncingGhosts(); }, 60 * 60));
    Frames(2);
    SyncView* page = SyncPage();
    ASSERT_NE(page, nullptr);
    EXPECT_GT(Store()->UploadErrorCount(), 0u);
    const std::string header = Shown(page->_dialogMessageHeaderText);
    EXPECT_TRUE(header == "You are offline" || header == "The ghost server cannot be reached") << header;
    EXPECT_NE(Shown(page->_dialogMessageBodyText), "");
    EXPECT_EQ(page->_syncWidget->State(), DataSyncWidget::AttentionStateAnimationName);
    Seconds(0.5);
    Screenshot("sync-server-down");
    // The info bar above every screen calls for attention too; with an upload failed, the options
    // open straight on the ghosts.
    auto* bar = Engine::Resources::Load<PlayerInfoBarController>("screens/InfoBar");
    ASSERT_TRUE(bar && bar->TypedView() && bar->TypedView()->SyncWidget);
    EXPECT_EQ(bar->TypedView()->SyncWidget->State(), DataSyncWidget::AttentionStateAnimationName);
    Back();
    ASSERT_TRUE(WaitForScreen("Hub"));
    ASSERT_TRUE(Tap("Options"));
    EXPECT_TRUE(WaitForScreen("SyncTab"));
    StartServer();
}

TEST_F(SyncPlay, ATimeSetOnAnotherDeviceIsListedInYellowWithItsExplanation) {
    ASSERT_TRUE(StartNewGame());
    auto [trackId, time] = FirstTrack();
    // The same account races on another device while this one is closed.
    Quit();
    Server().Clock.Advance(10 * 60); // this device's hold on the account has run out
    WireClient other = Server().Client();
    ASSERT_TRUE(other.SignIn(DeviceId, false));
    other.DeviceId = "other-device";
    ASSERT_FALSE(other.Heartbeat().is_null());
    const Json race{
        {"RaceType", Globals::RaceType_Campaign}, {"TrackId", trackId}, {"DeviceId", "other-device"}};
    ASSERT_EQ(other.Cloud("EnterRace", race).value("IsValid", false), true);
    Json exit = race;
    exit["FinishTime"] = time;
    ASSERT_FALSE(other.Cloud("ExitRace", exit).is_null());
    other.Cloud("ReleaseHeartbeat", {{"SessionTicket", other.Ticket}, {"DeviceId", other.DeviceId}});
    Launch();
    ASSERT_TRUE(WaitForScreen("Hub"));
    EXPECT_EQ(Player()->GetTrackGhostStatus(trackId), GhostStatus::OtherDevice);
    ASSERT_TRUE(OpenSyncTab());
    Frames(2);
    SyncView* page = SyncPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page->_dialogMessageHeaderText), "Some ghosts are missing");
    EXPECT_EQ(Shown(page->_dialogMessageBodyText),
              "These times were set on another device. Their ghosts are there, not on this one.");
    EXPECT_EQ(Shown(page->_unsyncedDataText).rfind(GhostSyncLists::WrongDeviceColorTagStart, 0), 0u);
    EXPECT_EQ(page->_syncWidget->State(), DataSyncWidget::AttentionStateAnimationName);
    Seconds(0.5);
    Screenshot("sync-other-device");
}

TEST_F(SyncPlay, ALostGhostFileLeadsToTheDialogWhoseLongPressRollsTheTimeBack) {
    ASSERT_TRUE(StartNewGame());
    auto [trackId, time] = FirstTrack();
    ASSERT_TRUE(SetTimeOnServer(trackId, time, DeviceId));
    // Set once and uploaded, then the file is lost and a better time is set without its ghost.
    KeepOwnGhost(trackId, time);
    ASSERT_TRUE(RefreshTracks());
    ASSERT_TRUE(Pump([&] { return !Store()->SyncingGhosts(); }, 60 * 30));
    ASSERT_TRUE(SetTimeOnServer(trackId, time - 2000, DeviceId));
    ASSERT_TRUE(RefreshTracks());
    ASSERT_EQ(Player()->GetTrackGhostStatus(trackId), GhostStatus::Missing);

    // The menu asks about it when it next comes in.
    Restart();
    ASSERT_TRUE(WaitForScreen("SyncDialog"));
    Seconds(0.5);
    auto* dialog = Engine::Resources::Load<SyncDialogViewController>("screens/SyncDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->RollbackTrackIds(), std::vector<std::string>{trackId});
    SyncView* view = dialog->TypedView();
    EXPECT_EQ(Shown(view->_dialogMessageHeaderText), "Some ghosts are missing");
    EXPECT_EQ(Shown(view->_unsyncedDataText).rfind(GhostSyncLists::MissingColorTagStart, 0), 0u);
    Screenshot("sync-dialog");

    // A tap is not enough: the times go back only on a long press.
    ASSERT_TRUE(Tap("HOLD TO RESET TIMES"));
    Frames(5);
    EXPECT_TRUE(OnScreen("SyncDialog"));

    // With the server down the times stay, the player is told, and may hold again.
    ExpectLogged("127.0.0.1:1");
    ExpectLogged("RollbackTrackTimes");
    StopServer();
    Hold(*view->ConfirmButton, 2.5);
    ASSERT_TRUE(
        Pump([&] { return FindText("Could not reach the server. Please try again.") != nullptr; }, 60 * 20));
    EXPECT_TRUE(OnScreen("SyncDialog"));
    EXPECT_TRUE(view->Interactable());
    EXPECT_EQ(view->_syncWidget->State(), DataSyncWidget::AttentionStateAnimationName);
    Screenshot("sync-dialog-error");
    StartServer();
    Seconds(3); // the notice goes

    Hold(*view->ConfirmButton, 2.5, "sync-dialog-holding");
    ASSERT_TRUE(WaitForScreen("Hub"));
    EXPECT_NE(Player()->GetTrackGhostStatus(trackId), GhostStatus::Missing);
    EXPECT_FALSE(Player()->HasAnyMissingTrackResults());
}

} // namespace
} // namespace Tandor::Testing
