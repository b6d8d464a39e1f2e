/*
 * Runs the ghost file service against the backend fixture's server, with its files in a device
 * folder below the server's own directory. The fake game data stands between the two: a test fills
 * in results, legends and session, the service reads them and writes statuses back. A pass of
 * uploads begins when a player data refresh names the track results, and ends once the statistics
 * have been refreshed. Uploads and downloads need frames to move on, so tests wait for them with
 * Transfer before they check files, statuses or errors.
 */
#include "gamedata/ghosts/GhostFileService.h"

#include "application/VantleApplication.h"
#include "engine/core/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "framework/data/Database.h"

#include "backend/BackendFixture.h"

#include <filesystem>

using Tandor::Ghost;
using Tandor::GhostStatus;
using Json = nlohmann::ordered_json;
using namespace Tandor::Ghosts;
using Result = GhostFileService::GhostUploadResult;
namespace fs = std::filesystem;

namespace {

/// Game data as a test sets it: the results, legends and session it reads, and the statuses and
/// statistics refreshes it asks for.
class FakeGameData final : public GhostGameData {
public:
    std::string Player;
    Vantle::Database* Data = nullptr;
    // Must hold a value before a status is written, because SetGhostStatus dereferences it without
    // a check. Legends and Session may stay empty.
    std::optional<std::vector<GhostTrackResult>> Results;
    std::optional<std::vector<LegendGhostRecord>> Legends;
    std::optional<std::pair<std::string, int>> Session;
    int StatisticsRefreshes = 0;

    std::string PlayerId() const override { return Player; }
    Vantle::Database* PlayerDatabase() const override { return Data; }
    std::optional<std::vector<GhostTrackResult>> TrackResults() const override { return Results; }
    void SetGhostStatus(const std::string& trackId, GhostStatus status) override {
        for (GhostTrackResult& r : *Results)
            if (r.TrackId == trackId) r.Status = status;
    }
    std::optional<std::vector<LegendGhostRecord>> LegendGhosts() const override { return Legends; }
    std::string ServerBuildVersion() const override { return "1"; }
    std::string ServerBuildRegion() const override { return "Australia"; }
    std::optional<std::pair<std::string, int>> ActiveSessionBest() const override { return Session; }
    void RefreshStatistics(std::function<void()> done) override {
        ++StatisticsRefreshes;
        // Answers within the call, so the refresh is already counted when the service goes on.
        done();
    }
};

/// A player data of no fields: the refreshes the store is told about name their bindings.
class PlainDatabase final : public Vantle::Database {};

// Gives each test an application with a fixed device id, a player "ABC" and a service that reads
// the fake data. Tests that talk to the server replace the player by a signed-in one.
class GhostStoreTest : public Vantle::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        Engine::DataFolder::Set(Server->Dir.Path / "device");
        Vantle::RegisterApplicationTypes();
        Engine::SceneObject& object = Engine::SceneObject::Create("Application");
        // The object stays inactive until the override is set, so that the application does not
        // start with another device id. The frame run after activation lets it start.
        object.SetActive(false);
        App = &object.AddComponent<Vantle::VantleApplication>();
        App->DeviceIdOverride = "this-device";
        object.SetActive(true);
        Engine::FrameLoop::RunFrame();
        auto data = std::make_unique<FakeGameData>();
        // The service takes ownership of the data below; this pointer is only a view of it and is
        // dangling once the service has been reset.
        Data = data.get();
        Data->Player = "ABC";
        Data->Data = &PlayerDatabase;
        Service = GhostFileService::CreateInstance(*App, std::move(data));
    }
    void TearDown() override {
        // The service was created from the application, so it goes before the base fixture takes
        // down what it stands on.
        Service.reset();
        BackendTest::TearDown();
    }

    static std::shared_ptr<const Ghost> Run(const std::string& player, const std::string& track, int ms) {
        return std::make_shared<const Ghost>(Tandor::Testing::StraightGhost(player, track, ms));
    }
    std::string OwnPath(const std::string& track, int ms) const {
        return Service->ConstructGhostPath("Campaign", track, Data->Player, ms, true);
    }
    /// Frames until the condition holds, letting the file transfers outside the backend client
    /// answer too.
    bool Transfer(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // After maxFrames it is tested once more, and a false result means the wait ran out.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Engine::HttpClient::Shared().WaitIdle();
            Settle();
            Engine::FrameLoop::RunFrame();
        }
        return done();
    }
    void TracksRefreshed() {
        // This binding name is what makes the service start a pass; a refresh that lists only
        // other bindings leaves the statuses alone.
        PlayerDatabase.LastAppliedBindings = {"UserReadOnlyData-Tracks"};
        Service->OnDatabaseRefresh(PlayerDatabase);
    }

    Vantle::VantleApplication* App = nullptr;
    PlainDatabase PlayerDatabase;
    FakeGameData* Data = nullptr;
    std::unique_ptr<GhostFileService> Service;
};

TEST_F(GhostStoreTest, NamesAndPathsFollowTheLayoutAndRefuseNamesThatLeaveTheFolder) {
    EXPECT_EQ(GhostFileService::ConstructGhostFileName("T1", "ABC", 990), "VDFfQUJDXzk5MA==.ghost");
    std::string root = Engine::DataFolder::Path().string();
    EXPECT_EQ(OwnPath("T1", 990), root + "/Ghosts/ABC/Campaign/VDFfQUJDXzk5MA==.ghost");
    // In the Custom folder neither the player nor the race type becomes a folder; both are left
    // out of the path.
    EXPECT_EQ(Service->ConstructGhostPath("Tutorial", "T1", "ABC", 990, false),
              root + "/Ghosts/Custom/VDFfQUJDXzk5MA==.ghost");
    // Player and race type each become a folder name, so both positions are tried with every bad
    // name: dots, nothing at all, either kind of separator, and a line break. An empty path is the
    // refusal.
    for (std::string bad : {"..", ".", "", "a/b", "a\\b", "x\ny"}) {
        EXPECT_EQ(Service->ConstructGhostPath("Campaign", "T1", bad, 990, true), "") << bad;
        EXPECT_EQ(Service->ConstructGhostPath(bad, "T1", "ABC", 990, true), "") << bad;
    }
    // A refused path saves nothing anywhere, yet the run stays loaded for the race.
    auto escape = std::make_shared<Ghost>(*Run("..", "T1", 990));
    // The player id ".." makes the path empty, so the save logs one error and creates not even the
    // Ghosts folder.
    Service->SaveGhost(escape);
    EXPECT_FALSE(fs::exists(Engine::DataFolder::Path() / "Ghosts"));
    EXPECT_EQ(Capture->Count(Engine::LogType::Error, "Could not serialize object."), 1);
    EXPECT_EQ(Service->GetTrackGhosts("T1")->size(), 1u);
}

TEST_F(GhostStoreTest, SavedBestsLoadBackSortedAndUnloadForgetsThem) {
    Service->SaveGhost(Run("ABC", "T1", 1200));
    Service->SaveGhost(Run("ABC", "T1", 990));
    const auto* handles = Service->GetTrackGhosts("T1");
    ASSERT_EQ(handles->size(), 2u);
    // The faster run was saved second but comes first, since handles are kept in order of time.
    EXPECT_EQ((*handles)[0].Time, 990);
    EXPECT_TRUE(fs::exists(OwnPath("T1", 1200)) && fs::exists(OwnPath("T1", 990)));
    for (const auto& entry : fs::directory_iterator(fs::path(OwnPath("T1", 990)).parent_path()))
        EXPECT_EQ(entry.path().extension(), ".ghost") << "no partial file is left beside " << entry.path();

    // Unloading one track leaves an empty list for it, whereas unloading with an empty id drops
    // the lists themselves, so that GetTrackGhosts returns null at the end of this test. Callers
    // have to expect both answers.
    Service->UnloadGhosts("T1");
    EXPECT_TRUE(Service->GetTrackGhosts("T1")->empty());
    // The time is part of the file name, so a run is found only by its exact time: 991 misses the
    // file saved for 990.
    EXPECT_FALSE(Service->LoadGhost("Campaign", "T1", "ABC", 991)) << "no file of that time";
    EXPECT_FALSE(Service->LoadGhost("Tutorial", "T1", "ABC", 990)) << "wrong race type";
    EXPECT_TRUE(Service->LoadGhost("Campaign", "T1", "ABC", 990));
    EXPECT_EQ(Service->GetTrackGhosts("T1")->front().Id, "ABC");

    Service->LoadTrackGhost("Campaign", "NoSuchTrack", 1000, "Gold");
    // With no built-in ghost for the track nothing is added, not even an empty list.
    EXPECT_EQ(Service->GetTrackGhosts("NoSuchTrack"), nullptr);
    Service->UnloadGhosts("");
    EXPECT_EQ(Service->GetTrackGhosts("T1"), nullptr);
}

TEST_F(GhostStoreTest, BuiltInGhostsGiveTheTracksGoldGhostAndEveryValidOne) {
    fs::path root = Server->Dir.Path / "content";
    auto put = [&](const std::string& name, const Ghost& ghost) {
        ASSERT_TRUE(Engine::Files::WriteBytes(root / "Ghosts" / "T1" / (name + ".bytes"),
                                              *Tandor::GhostFileService::SerializeToBytes(ghost)));
    };
    put("slow", *Run("P1", "T1", 50000));
    put("fast", *Run("P2", "T1", 40000));
    // Lies in T1's folder but was driven on T2. At 30000 it would be the fastest, so picking it
    // would show that the track inside the file is not compared.
    put("other-track", *Run("P3", "T2", 30000));
    // Cannot be read as a ghost, and must be passed over without spoiling the load of the others.
    ASSERT_TRUE(Engine::Files::WriteText(root / "Ghosts" / "T1" / "broken.bytes", "not a ghost"));
    // The resource roots are shared by the whole program, so they are kept here and put back at
    // the end; later tests would otherwise look for content in this test's folder.
    const std::vector<fs::path> shippedRoots = Engine::Resources::Roots();
    Engine::Resources::SetRoots({root});

    Service->LoadTrackGhost("Campaign", "T1", 45000, "Gold");
    const auto* handles = Service->GetTrackGhosts("T1");
    ASSERT_TRUE(handles && handles->size() == 1);
    EXPECT_EQ(handles->front().Id, GhostFileService::TrackGhostId);
    EXPECT_EQ(handles->front().Name, "Gold");
    // The handle carries the medal time of 45000, while the ghost inside it is still the run P2
    // drove in 40000.
    EXPECT_EQ(handles->front().Time, 45000) << "replayed at the medal time";
    EXPECT_EQ(handles->front().Ghost->Id, "P2") << "the fastest built-in ghost";

    Service->UnloadGhosts("");
    Service->LoadAllAvailableTrackGhosts("Campaign", "T1");
    // Here the real runs are listed with their own ids: P2 with 40000, then P1 with 50000. The T2
    // run and the broken file are left out.
    ASSERT_EQ(Service->GetTrackGhosts("T1")->size(), 2u);
    EXPECT_EQ(Service->GetTrackGhosts("T1")->front().Id, "P2");
    Engine::Resources::SetRoots(shippedRoots);
}

TEST_F(GhostStoreTest, CleanupKeepsCurrentFilesAndLeavesSubFoldersAlone) {
    // A track id whose file name holds "/" ("?" in the third byte of a group of three), so that
    // its file sits a folder deeper.
    const std::string deep = "Tr?";
    ASSERT_NE(GhostFileService::ConstructGhostFileName(deep, "ABC", 500).find('/'), std::string::npos);
    for (auto [track, ms] :
         std::vector<std::pair<std::string, int>>{{"T1", 990}, {"T1", 1200}, {"T2", 800}, {deep, 500}})
        Service->SaveGhost(Run("ABC", track, ms));
    EXPECT_TRUE(Service->LoadGhost("Campaign", deep, "ABC", 500));
    std::string legend = Service->ConstructGhostPath("Campaign", "T1", "LEG", 700, false);
    // Both Custom files have the same track and time, and only LEG is named by a legend record
    // below. That record is all that separates the file kept from the file deleted.
    std::string stale = Service->ConstructGhostPath("Campaign", "T1", "OLD", 700, false);
    ASSERT_TRUE(Engine::Files::WriteText(legend, "x") && Engine::Files::WriteText(stale, "x"));

    // T1's best is 990, so its 1200 file is out of date. The other track is listed with 400, which
    // makes its 500 file out of date too; it survives only because the cleanup does not go into
    // sub-folders.
    Data->Results = std::vector<GhostTrackResult>{{"T1", 990, -1, "", GhostStatus::Local},
                                                  {deep, 400, -1, "", GhostStatus::Local}};
    // T2 has no track result, so the open session is the only reason to keep its file.
    Data->Session = std::make_pair(std::string("T2"), 800);
    Data->Legends = std::vector<LegendGhostRecord>{{"LEG", "Campaign", "T1", 700}};
    Service->CleanupGhostDirectories();
    // The cleanup need not be done when the call returns, so frames are run before the files are
    // checked.
    Frames(20);
    EXPECT_TRUE(fs::exists(OwnPath("T1", 990)));
    EXPECT_FALSE(fs::exists(OwnPath("T1", 1200)));
    EXPECT_TRUE(fs::exists(OwnPath("T2", 800))) << "the open session's best";
    EXPECT_TRUE(fs::exists(OwnPath(deep, 500))) << "inside a sub-folder: never looked at";
    EXPECT_TRUE(fs::exists(legend));
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(GhostStoreTest, SyncStatusQueuesLocalFilesAndMarksTheMissingByDevice) {
    Service->SaveGhost(Run("ABC", "T1", 990));
    // One result for each outcome: T1 has its file and is queued, T2 has none though this device
    // set the time, T3 was set on another device, and T4 is already in the cloud and needs no file
    // here.
    Data->Results = std::vector<GhostTrackResult>{{"T1", 990, -1, "", GhostStatus::Local},
                                                  {"T2", 800, -1, "this-device", GhostStatus::Local},
                                                  {"T3", 700, -1, "other-device", GhostStatus::Local},
                                                  {"T4", 700, -1, "", GhostStatus::Cloud}};
    // Had this refresh started a pass, T2 would have turned Missing, because its file does not
    // exist.
    PlayerDatabase.LastAppliedBindings = {"Statistics"};
    Service->OnDatabaseRefresh(PlayerDatabase);
    EXPECT_EQ((*Data->Results)[1].Status, GhostStatus::Local) << "a refresh without the track results";

    TracksRefreshed();
    // Comes while the first pass is still running and must not queue a second one; the single
    // statistics refresh at the end shows it.
    TracksRefreshed();
    EXPECT_TRUE(Service->SyncingGhosts());
    const auto& r = *Data->Results;
    // No frame has run yet, so the statuses of missing files are settled within the refresh
    // itself, while T1 stays Local until its upload has been answered.
    EXPECT_EQ(r[0].Status, GhostStatus::Local);
    EXPECT_EQ(r[1].Status, GhostStatus::Missing);
    EXPECT_EQ(r[2].Status, GhostStatus::OtherDevice);
    EXPECT_EQ(r[3].Status, GhostStatus::Cloud);
    Transfer([&] { return !Service->SyncingGhosts(); });
    EXPECT_EQ(Data->StatisticsRefreshes, 1) << "one pass for two refreshes";
}

// Notes whether a pass is running at each change, so a full pass reads as true, then false.
class Subscriber final : public IGhostFileServiceSubscriber {
public:
    std::vector<bool> Seen;
    void OnSyncStatusChanged(GhostFileService& s) override { Seen.push_back(s.SyncingGhosts()); }
};

TEST_F(GhostStoreTest, AGhostGoesUpUntilTheServerHoldsItAndComesBackWhenTheFileIsLost) {
    Data->Player = SignIn("racer");
    // A second client signed in as the same player; it runs the race on the server directly,
    // without the application.
    auto wire = Server->Client();
    ASSERT_TRUE(wire.SignIn("racer"));
    // The server takes a ghost only for a race it knows of, so the race is entered and left with
    // 45000 before the ghost of that same time is saved. Without this step the upload is refused,
    // as the test of unexpected ghosts shows.
    ASSERT_EQ(wire.Cloud("EnterRace", {{"RaceType", "Campaign"},
                                       {"TrackId", "usa_easy_01"},
                                       {"CustomGhostId", ""},
                                       {"VehicleId", "car"},
                                       {"raceResume", false},
                                       {"DeviceId", "this-device"}})["IsValid"],
              true);
    wire.Cloud("ExitRace", {{"RaceType", "Campaign"},
                            {"TrackId", "usa_easy_01"},
                            {"FinishTime", 45000},
                            {"DeviceId", "this-device"}});
    Service->SaveGhost(Run(Data->Player, "usa_easy_01", 45000));

    Subscriber subscriber;
    Service->Subscribe(&subscriber);
    // Subscribing twice must still give one call for each change; otherwise Seen would hold four
    // entries.
    Service->Subscribe(&subscriber);
    Data->Results =
        std::vector<GhostTrackResult>{{"usa_easy_01", 45000, -1, "this-device", GhostStatus::Local}};
    TracksRefreshed();
    ASSERT_TRUE(Transfer([&] { return !Service->SyncingGhosts(); }));
    EXPECT_EQ(Service->UploadErrorCount(), 0u);
    EXPECT_EQ(subscriber.Seen, (std::vector<bool>{true, false}));
    Json stats = wire.Call("GetPlayerStatistics", {{"StatisticNames", {"usa_easy_01"}}}).Data()["Statistics"];
    ASSERT_EQ(stats.size(), 1u) << "the verified time is on the leaderboard";
    // The board ranks higher values first, so the time is stored as 2147483647 - 45000 =
    // 2147438647.
    EXPECT_EQ(stats[0]["Value"], 2147483647 - 45000);

    // Both the file and the loaded handle have to go, or the ghost could be found without being
    // downloaded.
    fs::remove(OwnPath("usa_easy_01", 45000));
    Service->UnloadGhosts("");
    // Empty means no answer yet, which keeps a download still under way apart from one that
    // failed.
    std::optional<bool> loaded;
    Service->DownloadPlayerTrackGhost("Campaign", "usa_easy_01",
                                      {"usa_easy_01", 45000, 45000, "", GhostStatus::Cloud},
                                      [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Transfer([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    EXPECT_TRUE(fs::exists(OwnPath("usa_easy_01", 45000)));
    EXPECT_EQ(Service->GetTrackGhosts("usa_easy_01")->size(), 1u);

    // The server holds no ghost of another track: the download fails once and leaves no file.
    loaded.reset();
    Service->DownloadGhost("Campaign", "usa_easy_02", Data->Player, 50000, false,
                           [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Transfer([&] { return loaded.has_value(); }));
    EXPECT_FALSE(*loaded);
    EXPECT_FALSE(fs::exists(OwnPath("usa_easy_02", 50000)));
}

/// Records, at each change of the sync status, how often the statistics were refreshed by then.
class StatisticsWatch final : public IGhostFileServiceSubscriber {
public:
    explicit StatisticsWatch(const FakeGameData& data) : mData(data) {}
    std::vector<int> RefreshesAtChange;
    void OnSyncStatusChanged(GhostFileService&) override {
        RefreshesAtChange.push_back(mData.StatisticsRefreshes);
    }

private:
    const FakeGameData& mData;
};

TEST_F(GhostStoreTest, GhostsTheServerDidNotExpectAreLoggedPerTrackTwoSecondsApart) {
    Data->Player = SignIn("racer");
    // Makes an empty list rather than no list, as the loop below appends to it.
    Data->Results.emplace();
    for (const char* track : {"usa_easy_01", "usa_easy_02", "usa_easy_03"}) {
        // No race was entered for these tracks, so the server expects none of the three ghosts.
        Service->SaveGhost(Run(Data->Player, track, 45000));
        Data->Results->push_back({track, 45000, -1, "", GhostStatus::Local});
    }
    StatisticsWatch watch(*Data);
    Service->Subscribe(&watch);
    double start = Engine::Time::Seconds();
    TracksRefreshed();
    ASSERT_TRUE(Transfer([&] { return !Service->SyncingGhosts(); }));
    // Three uploads with 2 s for each make at least 6 s.
    EXPECT_GE(Engine::Time::Seconds() - start, 6.0);
    // The first change is the start of the pass, with no refresh yet; the second is its end, by
    // which time the one refresh has been counted. A listener told of the end can therefore rely
    // on the statistics having been asked for.
    EXPECT_EQ(watch.RefreshesAtChange, (std::vector<int>{0, 1}))
        << "statistics refreshed before the pass ends";
    // Errors are kept by track, and one failure does not stop the uploads after it.
    ASSERT_EQ(Service->UploadErrorCount(), 3u);
    for (const auto& [track, result] : Service->UploadErrors())
        EXPECT_NE(result, Result::Success) << track;
}

TEST(GhostUploadReplies, MapToResultsAndRegionsParseByNameOrNumber) {
    struct Case {
        std::string Body;
        Result Expected;
    };
    // White space around the digit is ignored. Whatever is not one of the known numbers, such as
    // an empty body, a web page or "-4", counts as no server connection, so a page from something
    // in between is not taken for success.
    for (const Case& c :
         {Case{"4", Result::Success}, Case{" 4\n", Result::Success}, Case{"0", Result::BadLocalFile},
          Case{"1", Result::UnexpectedFile}, Case{"2", Result::RefusedCheat},
          Case{"3", Result::NoServerConnection}, Case{"", Result::NoServerConnection},
          Case{"<html>ok</html>", Result::NoServerConnection}, Case{"-4", Result::NoServerConnection}})
        EXPECT_EQ(GhostFileService::MapServerReply(c.Body), c.Expected) << "'" << c.Body << "'";
    Engine::LogCapture capture;
    EXPECT_EQ(GhostFileService::ParseRegion("Australia"), "Australia");
    EXPECT_EQ(GhostFileService::ParseRegion("2"), "EUWest");
    EXPECT_EQ(GhostFileService::ParseRegion("australia"), "Australia");
    EXPECT_EQ(GhostFileService::ParseRegion(""), "Australia");
    // Names must match in case: "australia" and the empty string both fail and fall back to
    // "Australia", with one error each. The number "2" parses and logs nothing.
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "Failed to parse region from string "), 2);
}

} // namespace

namespace {

TEST_F(GhostStoreTest, AnUploadThatCannotConnectIsSentTwiceThenReportsNoClientConnection) {
    // A port that was just free: nothing listens there.
    int port = Server->Server->UploadPort();
    Server->Server->Stop();
    // Shared with the task, which fills it in some frames later; until then it is empty.
    auto result = std::make_shared<std::optional<Result>>();
    double start = Engine::Time::RealtimeSinceStartup();
    Host->StartTask(GhostFileService::SendToUploadServer("http://127.0.0.1:" + std::to_string(port), "ticket",
                                                         {1, 2, 3}, 1, result));
    ASSERT_TRUE(Transfer([&] { return result->has_value(); }));
    EXPECT_EQ(**result, Result::NoClientConnection);
    // Each of the two failed sends is followed by its wait, the last one included, so the result
    // comes after 4 s at the earliest.
    EXPECT_GE(Engine::Time::RealtimeSinceStartup() - start, 4.0) << "two waits of 2 s after failed sends";
}

} // namespace
