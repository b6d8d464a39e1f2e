// The race screens from content on a real track and hub: the autopilot drives by holding the touch
// buttons' keys, the player pauses and resumes, restarts, and the finish leads through the results
// to the post-race view with the run kept in the session.
#include "../../framework/ui/ScreenWorld.h"
#include "../../gamedata/GameDataSupport.h"

#include "engine/scene/Resources.h"
#include "engine/scene/RigidBody.h"
#include "game/types/GameTypes.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/hub/RaceComponents.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/race/RaceController.h"
#include "screens/race/RaceScreenData.h"
#include "tools/Autopilot.h"
#include "tools/DriveSession.h"
#include "track/Track.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;

/// Holds only the race hub as "RaceComponents".
class RaceApplication final : public IApplication {
public:
    Engine::Object* Hub = nullptr;
    bool SyncsPaused = false;
    void PostEvent(ApplicationEvent) override {}
    void AddObject(const std::string&, Engine::Object*) override {}
    Engine::Object* GetObject(const std::string& key) const override {
        return key == "RaceComponents" ? Hub : nullptr;
    }
    bool HasObject(const std::string& key) const override { return GetObject(key) != nullptr; }
    void RemoveObject(const std::string&) override {}
    Engine::Object* FindObjectOfExactType(const std::type_info&) const override { return nullptr; }
    Serializable* GetSerializable(const std::string&) const override { return nullptr; }
    Database* GetDatabase(const std::string&) const override { return nullptr; }
    ResourceManager& Resources() override { throw std::logic_error("no resources here"); }
    const std::optional<std::string>& DeviceId() const override { return mDeviceId; }
    int ClientVersion() const override { return 1; }
    bool Authenticated() const override { return true; }
    bool PauseAutomatedSyncs() const override { return SyncsPaused; }
    void SetPauseAutomatedSyncs(bool paused) override { SyncsPaused = paused; }
    bool ServerTimeValid() const override { return true; }
    Engine::TaskHandle StartTask(Engine::Task) override { return {}; }
    void StopTask(Engine::TaskHandle) override {}

private:
    std::optional<std::string> mDeviceId;
};

RaceScreenData gData;
RaceScreenData DataOfTheTest(IApplication*) {
    return gData;
}

class RaceScreensFlow : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        RegisterGameTypes();
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        std::filesystem::path root = source ? std::filesystem::path(source) : std::filesystem::current_path();
        Engine::Resources::SetRoots({root / "content"});
        std::string error;
        Session = Tools::DriveSession::Open("usa_easy_01", error);
        ASSERT_TRUE(Session) << error;
        Hub = &Session->Hub();
        Hub->RaceConfig()->TrackId = "usa_easy_01";
        // The tools race without a countdown; the game counts three seconds.
        Hub->RaceConfig()->RaceStartDuration = 3;
        Hub->RaceManager->RaceConfig.RaceStartDuration = 3;
        App.Hub = Hub;

        Engine::DateTime now = Clock.UtcNow();
        ServerClock.emplace(now);
        PlayerData::RaceEntry entry;
        entry.TrackId = "usa_easy_01";
        entry.CloseTime = now.AddSeconds(600);
        entry.SessionEndTime = now.AddSeconds(900);
        entry.TicketDuration = 600;
        Player.ActiveRaceEntry = entry;
        TitleData::Track track;
        track.Id = "usa_easy_01";
        track.FullName = "USA | EASY 01";
        track.QualifyingTime = 600000;
        track.MedalTimes = {300000, 200000, 100000};
        Title.Tracks.insert_or_assign("usa_easy_01", track);
        Menu.ActiveRaceSession.emplace();
        Menu.ActiveRaceSession->TrackId = "usa_easy_01";
        gData = {&Player, &Title, &Menu, nullptr, Hub, nullptr};
        RaceScreenData::Source = &DataOfTheTest;

        Manager._launchControllers = {Engine::Resources::Load<RaceController>("screens/Race")};
        AppObject = &Engine::SceneObject::Create("App");
        Manager.Initialize(&App, AppObject->GetTransform(), "");
        Engine::UISystem::Main().AttachToFrameLoop();
        Started = true;
    }
    void TearDown() override {
        RaceScreenData::Source = nullptr;
        gData = {};
        Engine::UISystem::Main().Detach();
        Session.reset();
        ScreenWorld::TearDown();
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoots({});
    }

    /// One frame of 1/60 s, the autopilot choosing which driving keys to hold.
    void Drive(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // A restart puts the car back on the grid: the autopilot starts the line again too.
            RaceStage stage = Hub->RaceManager->Stage;
            if (Pilot && stage == RaceStage::Countdown && mLastStage != RaceStage::Countdown) {
                StartPilot();
                ++Restarts;
            }
            mLastStage = stage;
            if (Autopilot && Pilot) {
                Pilot->Drive();
                Hold(Engine::KeyCode::LeftArrow, Pilot->Binding.SteeringValue < -0.3f);
                Hold(Engine::KeyCode::RightArrow, Pilot->Binding.SteeringValue > 0.3f);
                Hold(Engine::KeyCode::Space, Pilot->Binding.BrakeValue > 0.5f);
            }
            Clock.Advance(1.0 / 60);
            Engine::FrameLoop::RunFrame();
            Manager.Update();
            Keys.BeginFrame();
        }
    }
    void Hold(Engine::KeyCode key, bool down) {
        if (down && !Keys.GetKey(key)) Keys.KeyDown(key);
        if (!down && Keys.GetKey(key)) Keys.KeyUp(key);
    }
    void Tap(Engine::KeyCode key) {
        Keys.KeyDown(key);
        Drive();
        Keys.KeyUp(key);
        Drive();
    }
    std::string Top() const {
        UIViewController* top = TopScreen();
        return top ? top->Name : "";
    }
    void StartPilot() {
        Tandor::Player* player = Hub->LocalPlayer();
        Pilot.emplace(Hub->Track()->NavigationSpline->Spline, *player->Controller());
    }

    std::unique_ptr<Tools::DriveSession> Session;
    RaceComponents* Hub = nullptr;
    RaceApplication App;
    std::optional<Testing::FrozenServerClock> ServerClock;
    PlayerData Player;
    TitleData Title;
    MenuState Menu;
    Engine::SceneObject* AppObject = nullptr;
    std::optional<Tools::Autopilot> Pilot;
    bool Autopilot = true;
    bool Started = false;
    int Restarts = 0;

private:
    RaceStage mLastStage = RaceStage::GameOver;
};

TEST_F(RaceScreensFlow, CountdownPauseResumeRestartAndAFinishThatReachesThePostRaceView) {
    Drive(2);
    ASSERT_EQ(Top(), "Race");
    EXPECT_EQ(Hub->RaceManager->Stage, RaceStage::Countdown);
    EXPECT_TRUE(App.SyncsPaused);

    // Escape in the countdown pauses; the race stands still and the pause screen replaces it.
    Drive(30);
    Tap(Engine::KeyCode::Escape);
    Drive(20);
    ASSERT_EQ(Top(), "RacePause");
    EXPECT_TRUE(Hub->Paused);
    float timer = Hub->RaceManager->StartTimer;
    Drive(60);
    EXPECT_EQ(Hub->RaceManager->StartTimer, timer);

    // Resumed, it carries on from where it stood.
    Tap(Engine::KeyCode::Escape);
    Drive(20);
    ASSERT_EQ(Top(), "Race");
    EXPECT_FALSE(Hub->Paused);
    Drive(200);
    EXPECT_EQ(Hub->RaceManager->Stage, RaceStage::Race);

    // R holds the restart button: a new countdown.
    StartPilot();
    Drive(120);
    Keys.KeyDown(Engine::KeyCode::R);
    Drive(3);
    Keys.KeyUp(Engine::KeyCode::R);
    Drive();
    EXPECT_EQ(Hub->RaceManager->Stage, RaceStage::Countdown);

    // The autopilot, pressing only the touch buttons through their keys, drives to the finish.
    for (int i = 0; i < 60 * 240 && Top() == "Race"; ++i)
        Drive();
    ASSERT_EQ(Top(), "RaceResults");
    Tandor::Player* player = Hub->LocalPlayer();
    ASSERT_TRUE(player->Finished);
    EXPECT_GT(player->FinishTime, 20000) << "a whole lap, driven";
    EXPECT_EQ(Menu.ActiveRaceSession->LastFinishTime, player->FinishTime);
    EXPECT_EQ(Menu.ActiveRaceSession->PersonalBest, player->FinishTime);
    EXPECT_TRUE(Menu.ActiveRaceSession->WasPBRun);

    Autopilot = false;
    Hold(Engine::KeyCode::LeftArrow, false);
    Hold(Engine::KeyCode::RightArrow, false);
    Hold(Engine::KeyCode::Space, false);
    Drive(20);
    Tap(Engine::KeyCode::Return);
    Drive(20);
    EXPECT_EQ(Top(), "PostRace");
}

} // namespace
} // namespace Tandor
