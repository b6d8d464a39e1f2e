// The whole road of a ghost with the game's own content and data objects against the real server:
// a race on the server, the personal best saved, uploaded until the player data calls it Cloud,
// the file lost and downloaded again.
#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "backend/BackendTypes.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "framework/data/Database.h"
#include "gamedata/GamedataTypes.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/ghosts/SessionGhostGameData.h"

#include "backend/BackendFixture.h"

#include <filesystem>

using namespace Tandor;
namespace fs = std::filesystem;

namespace {

// Sets up the backend server, the game's default content and the registered types, but no
// application: the test creates that from the Startup scene itself.
class GhostJourneyTest : public Vantle::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        Engine::DataFolder::Set(Server->Dir.Path / "device");
        mRoots = Engine::Resources::Roots();
        // An earlier test may have pointed the roots elsewhere, and the Startup scene is found
        // only in the game's own content.
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        // Types are registered before the scene is instantiated, since its components are created
        // from them.
        Vantle::RegisterApplicationTypes();
        Vantle::PlayFab::RegisterBackendTypes();
        RegisterGamedataTypes();
    }
    void TearDown() override {
        // The service refers to the application, so it must be gone before the base fixture tears
        // down. In a test that ran to its end this does nothing.
        Service.reset();
        BackendTest::TearDown();
        // Later tests of this program read the shipped content too.
        Engine::Resources::SetRoots(mRoots);
    }
    std::vector<std::filesystem::path> mRoots;
    bool Transfer(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Engine::HttpClient::Shared().WaitIdle();
            Settle();
            Engine::FrameLoop::RunFrame();
        }
        return done();
    }

    std::unique_ptr<Ghosts::GhostFileService> Service;
};

TEST_F(GhostJourneyTest, ARaceGhostGoesUpUntilCloudAndALostFileComesBack) {
    const Engine::Template* startup = Engine::Resources::Load<Engine::Template>("scenes/Startup");
    ASSERT_NE(startup, nullptr);
    Engine::SceneObject& root = Engine::Instantiate(*startup);
    auto* app = root.GetComponentInChildren<Vantle::VantleApplication>(true);
    ASSERT_NE(app, nullptr);
    // Set before the first frame runs, so that the application starts as this device. The same id
    // signs in the second client below, which makes both of them one player.
    app->DeviceIdOverride = "phone-7";
    // Signing in needs an active application that knows its device id, and 20 frames are enough
    // for that.
    ASSERT_TRUE(Transfer([&] { return app->GetSceneObject().ActiveInHierarchy() && app->DeviceId(); }, 20));

    std::optional<bool> signedIn;
    app->SignIn().Login(
        true, Vantle::Authenticator::Device, [&](Vantle::PlayFabPlayerSession&) { signedIn = true; },
        [&](const Vantle::AuthenticationError&) { signedIn = false; });
    ASSERT_TRUE(Transfer([&] { return signedIn.has_value(); }));
    ASSERT_TRUE(*signedIn);
    const std::string id = app->SignIn().Session()->Id;
    // The data is moved into the service further down. Afterwards view and player are used as
    // plain pointers, and view is valid only as long as the service lives.
    auto data = Ghosts::SessionGhostGameData::FromSession(id, *app->PlayerSession);
    Ghosts::SessionGhostGameData* view = data.get();
    Vantle::Database* player = data->PlayerDatabase();
    ASSERT_NE(player, nullptr);
    // Reads the results anew at each call, so it sees what the last refresh or pass has written.
    // With no results it gives an empty record, whose track id matches nothing.
    auto status = [view] {
        auto results = view->TrackResults();
        return results && !results->empty() ? results->front() : Ghosts::GhostTrackResult{};
    };

    // The race, as the race screens run it on the server.
    auto wire = Server->Client();
    ASSERT_TRUE(wire.SignIn("phone-7"));
    // The server has to know of a finished race of 45000 before it accepts a ghost with that time.
    ASSERT_EQ(wire.Cloud("EnterRace", {{"RaceType", "Campaign"},
                                       {"TrackId", "usa_easy_01"},
                                       {"CustomGhostId", ""},
                                       {"VehicleId", "car"},
                                       {"raceResume", false},
                                       {"DeviceId", "phone-7"}})["IsValid"],
              true);
    wire.Cloud("ExitRace", {{"RaceType", "Campaign"},
                            {"TrackId", "usa_easy_01"},
                            {"FinishTime", 45000},
                            {"DeviceId", "phone-7"}});

    Service = Ghosts::GhostFileService::CreateInstance(*app, std::move(data));
    // The ghost is saved before the player data is refreshed. The refresh starts the pass, which
    // looks for the file at once and would mark the track as missing if it were not there.
    Service->SaveGhost(
        std::make_shared<const Ghost>(Tandor::Testing::StraightGhost(id, "usa_easy_01", 45000)));
    // From here on a refresh reaches the service through the database, not by a direct call as in
    // the store's own tests.
    player->Subscribe(Service.get());
    // The title data first, as the sign-in screen has it ready before the game starts.
    std::optional<bool> titleReady;
    app->PlayerSession->GetDatabase("TitleData")->Refresh(std::nullopt, [&](bool ok) { titleReady = ok; });
    ASSERT_TRUE(Transfer([&] { return titleReady.has_value(); }));
    std::optional<bool> refreshed;
    player->Refresh(std::nullopt, [&](bool ok) { refreshed = ok; });
    ASSERT_TRUE(Transfer([&] { return refreshed.has_value(); }));
    ASSERT_EQ(status().TrackId, "usa_easy_01");
    EXPECT_EQ(status().Time, 45000);
    ASSERT_TRUE(Service->SyncingGhosts()) << "the refresh of the track results started the upload";
    // The test never sets the status itself, so Cloud can only come from the pass or from data it
    // refreshed.
    ASSERT_TRUE(Transfer([&] { return !Service->SyncingGhosts(); }));
    EXPECT_EQ(Service->UploadErrorCount(), 0u);
    EXPECT_EQ(status().Status, GhostStatus::Cloud);

    std::string path = Service->ConstructGhostPath("Campaign", "usa_easy_01", id, 45000, true);
    // The loaded handle is dropped together with the file, so the ghost can come back only through
    // the download.
    fs::remove(path);
    Service->UnloadGhosts("");
    std::optional<bool> loaded;
    Service->DownloadPlayerTrackGhost("Campaign", "usa_easy_01", status(), [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(Transfer([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    EXPECT_TRUE(fs::exists(path));
    app->SignIn().Logout();
    // This also destroys the data that view points to, so status must not be called after it.
    Service.reset();
    Frames(3);
}

} // namespace
