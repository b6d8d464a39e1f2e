// The race screens from content on a real track and hub: the autopilot drives by holding the touch
// buttons' keys, the player pauses and resumes, restarts, and the finish leads through the results
// to the post-race view with the run kept in the session.
#include "../../framework/ui/ScreenWorld.h"
#include "../../gamedata/GameDataSupport.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioEventTrigger.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/scene/Resources.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "framework/resources/ResourceManager.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIOverlayTransitionController.h"
#include "framework/ui/UIViewCache.h"
#include "game/types/GameTypes.h"
#include "gamedata/Globals.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/Player.h"
#include "race/RaceManager.h"
#include "race/cameras/CameraManager.h"
#include "race/hub/RaceComponents.h"
#include "race/hub/RaceLoader.h"
#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/options/OptionsController.h"
#include "screens/race/LoadRaceController.h"
#include "screens/race/PostRaceView.h"
#include "screens/race/RaceController.h"
#include "screens/race/RaceResumeDialogController.h"
#include "screens/race/RaceRootController.h"
#include "screens/race/RaceScreenData.h"
#include "screens/race/RewardSplashController.h"
#include "tools/Autopilot.h"
#include "tools/DriveSession.h"
#include "track/Track.h"
#include "track/TrackLighting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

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
    void AddObject(const std::string& key, Engine::Object* object) override {
        if (key == "RaceComponents") Hub = object;
    }
    Engine::Object* GetObject(const std::string& key) const override {
        return key == "RaceComponents" ? Hub : nullptr;
    }
    bool HasObject(const std::string& key) const override { return GetObject(key) != nullptr; }
    void RemoveObject(const std::string& key) override {
        if (key == "RaceComponents") Hub = nullptr;
    }
    Engine::Object* FindObjectOfExactType(const std::type_info&) const override { return nullptr; }
    Serializable* GetSerializable(const std::string&) const override { return nullptr; }
    Database* GetDatabase(const std::string&) const override { return nullptr; }
    ResourceManager& Resources() override { return mResources; }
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
    ResourceManager mResources; ///< Empty: screens find no pictures in it.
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

        Manager._launchControllers = {Engine::Resources::Load<UIViewController>(Launch())};
        Manager._defaultOverlayTransition =
            Engine::Resources::Load<UIOverlayTransitionController>("screens/OverlayFade");
        AppObject = &Engine::SceneObject::Create("App");
        Manager.Initialize(&App, AppObject->GetTransform(), "");
        Engine::UISystem::Main().AttachToFrameLoop();
        Started = true;
    }
    virtual const char* Launch() const { return "screens/Race"; }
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
    const int best = player->FinishTime;

    Autopilot = false;
    Hold(Engine::KeyCode::LeftArrow, false);
    Hold(Engine::KeyCode::RightArrow, false);
    Hold(Engine::KeyCode::Space, false);
    Drive(20);
    Tap(Engine::KeyCode::Return);
    Drive(20);
    ASSERT_EQ(Top(), "PostRace");

    // The ticket still runs: race again starts a new countdown on the same session.
    Drive(30);
    Tap(Engine::KeyCode::R);
    Drive(20);
    ASSERT_EQ(Top(), "Race");
    EXPECT_EQ(Hub->RaceManager->Stage, RaceStage::Countdown);
    EXPECT_EQ(Menu.ActiveRaceSession->PersonalBest, best);
}

} // namespace
} // namespace Tandor

namespace Tandor {
namespace {

/// Straight onto the post-race screen of a session whose ticket still runs.
class PostRaceScreen : public RaceScreensFlow {
protected:
    const char* Launch() const override { return "screens/PostRace"; }
};

TEST_F(PostRaceScreen, RaceAgainNeedsBothTheTicketAndTheLocalSession) {
    Menu.ActiveRaceSession->PersonalBest = 31000;
    Menu.ActiveRaceSession->LastFinishTime = 31000;
    Drive(30);
    ASSERT_EQ(Top(), "PostRace");
    // The session was closed here while its data refresh failed: racing on would have nowhere to
    // keep the time, so the screen says the session has ended and stays.
    std::optional<MenuState::CampaignRaceSession> session = Menu.ActiveRaceSession;
    Menu.ActiveRaceSession.reset();
    Tap(Engine::KeyCode::R);
    Drive(10);
    EXPECT_EQ(Top(), "PostRace");
    auto* overlay = Engine::Resources::Load<GenericErrorOverlayController>("menu/ErrorOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->ErrorStringId, "RACE_SESSION_ENDED");
    EXPECT_NE(overlay->State(), UIOverlayController::ViewState::Hidden);

    Drive(60 * 3);
    Menu.ActiveRaceSession = session;
    Tap(Engine::KeyCode::R);
    Drive(10);
    EXPECT_EQ(Top(), "Race");
}

/// The race screens' English strings, as the game's table gives them.
class RaceStrings final : public ILocalisationTable {
public:
    std::string GetLocalisedText(const std::string& id, LocalisationRules) const override {
        const auto* table = Engine::Resources::Load<StringTable>("strings/RaceStrings");
        if (!table) return {};
        auto text = table->Strings.find(id);
        return text == table->Strings.end() ? std::string() : text->second;
    }
    std::string ThousandsSeperator() const override { return " "; }
    std::string DecimalSeperator() const override { return "."; }
    const LocalisationTimeFormat& TimeFormat() const override { return mTime; }

private:
    LocalisationTimeFormat mTime;
};

/// The question whether to go back into an open race, counting down its resume window.
class RaceResumeDialogScreen : public RaceScreensFlow {
protected:
    const char* Launch() const override { return "screens/RaceResumeDialog"; }
    void SetUp() override {
        MenuStrings::SetTable(&mStrings);
        RaceScreensFlow::SetUp();
        Autopilot = false;
    }
    void TearDown() override {
        RaceScreensFlow::TearDown();
        MenuStrings::SetTable(nullptr);
    }
    std::u16string Body() {
        ConfirmDialogView* view = Dialog().TypedView();
        return view && view->Text ? std::u16string(view->Text->Formatted()) : std::u16string();
    }
    RaceStrings mStrings;
    RaceResumeDialogController& Dialog() {
        return *Engine::Resources::Load<RaceResumeDialogController>("screens/RaceResumeDialog");
    }
    /// -1 once the dialog has closed and its view is gone.
    float ShownSeconds() {
        ConfirmDialogView* view = Dialog().TypedView();
        if (!view || !view->Text) return -1;
        const auto& parameters = view->Text->Parameters();
        return parameters && !parameters->empty() ? parameters->front() : -1;
    }
};

TEST_F(RaceResumeDialogScreen, CountsTheWindowDownInWholeSecondsAndAnswersNoWhenItCloses) {
    Player.ActiveRaceEntry->ResumeWindowEndTime = ServerClock->Now.AddSeconds(12.7);
    Drive(10);
    ASSERT_EQ(Top(), "RaceResumeDialog");
    EXPECT_EQ(ShownSeconds(), 12);
    ServerClock->Set(ServerClock->Now.AddSeconds(5));
    Drive(2);
    EXPECT_EQ(ShownSeconds(), 7);
    EXPECT_EQ(Top(), "RaceResumeDialog");
    // The window closes while the player hesitates.
    ServerClock->Set(ServerClock->Now.AddSeconds(8));
    Drive(30);
    EXPECT_NE(Top(), "RaceResumeDialog");
    EXPECT_EQ(Dialog().Result(), DialogResult::Cancel);
}

TEST_F(RaceResumeDialogScreen, TheBodySaysTheTimeLeftToRejoinAsMinutesAndSeconds) {
    Player.ActiveRaceEntry->ResumeWindowEndTime = ServerClock->Now.AddSeconds(570.5);
    Drive(10);
    ASSERT_EQ(Top(), "RaceResumeDialog");
    for (auto [seconds, shown] : {std::pair{570, u"9:30"}, {125, u"2:05"}, {9, u"0:09"}}) {
        Player.ActiveRaceEntry->ResumeWindowEndTime = ServerClock->Now.AddSeconds(seconds + 0.5);
        Drive(2);
        EXPECT_EQ(ShownSeconds(), float(seconds));
        EXPECT_EQ(Body(), u"Your ticket is still running. You have " + std::u16string(shown) +
                              u" left to rejoin your race.");
    }
}

TEST_F(RaceResumeDialogScreen, AWindowAlreadyOverShowsNoSecondsAndAnswersNoAtOnce) {
    Player.ActiveRaceEntry->ResumeWindowEndTime = ServerClock->Now.AddSeconds(-3);
    std::optional<float> shown;
    for (int frame = 0; frame < 30; ++frame) {
        Drive();
        if (ShownSeconds() >= 0) shown = ShownSeconds();
    }
    EXPECT_EQ(shown, 0.0f);
    EXPECT_NE(Top(), "RaceResumeDialog");
    EXPECT_EQ(Dialog().Result(), DialogResult::Cancel);
}

TEST_F(RaceResumeDialogScreen, AnEntryGoneWhileAskingCountsAsNoTimeLeft) {
    Player.ActiveRaceEntry->ResumeWindowEndTime = ServerClock->Now.AddSeconds(60);
    Drive(10);
    ASSERT_EQ(Top(), "RaceResumeDialog");
    Player.ActiveRaceEntry.reset();
    Drive(30);
    EXPECT_NE(Top(), "RaceResumeDialog");
    EXPECT_EQ(Dialog().Result(), DialogResult::Cancel);
}

/// The race root over the loaded hub, with the pre-race card; the player is signed in with an
/// entry that the test shapes.
class PreRaceScreen : public RaceScreensFlow {
protected:
    const char* Launch() const override { return "screens/RaceRoot"; }
    void SetUp() override {
        RaceScreensFlow::SetUp();
        Player.ActiveRaceEntry->RaceType = Hub->RaceConfig()->RaceType;
        Player.CompletedTutorials.insert_or_assign("FTUE_Tickets", true);
        Autopilot = false;
        Drive(30);
    }
    RaceRootController& Root() { return *Engine::Resources::Load<RaceRootController>("screens/RaceRoot"); }
    PreRaceController& PreRace() { return *Engine::Resources::Load<PreRaceController>("screens/PreRace"); }
    void SetTickets(int balance) {
        PlayerData::Currency tickets;
        tickets.Balance = balance;
        Player.Currencies.insert_or_assign(Globals::CurrencyId_Tickets, tickets);
    }

    /// Presses a race button with an open entry for this track and no tickets: the race starts on
    /// the entry against the ghost the button names, and the session keeps its best so far.
    void RaceOnTheOpenEntry(void (PreRaceController::*press)(), bool vip, const std::string& ghost) {
        ASSERT_EQ(Top(), "PreRace");
        SetTickets(0);
        Player.VIPLevel = vip ? VIPLevels::Basic : VIPLevels::None;
        // A run of this session has set a best that the server has not been told yet.
        Menu.ActiveRaceSession->PersonalBest = 41000;
        (PreRace().*press)();
        Drive(10);
        EXPECT_EQ(Top(), "Race");
        EXPECT_EQ(Hub->RaceConfig()->CustomGhostId, ghost);
        ASSERT_TRUE(Menu.ActiveRaceSession);
        EXPECT_EQ(Menu.ActiveRaceSession->PersonalBest, 41000);
    }
};

TEST_F(PreRaceScreen, TheRaceButtonRacesNoGhostOnTheOpenEntry) {
    RaceOnTheOpenEntry(&PreRaceController::SendStartRace, false, "");
}
TEST_F(PreRaceScreen, TheRaceButtonRacesAVipsOwnGhost) {
    RaceOnTheOpenEntry(&PreRaceController::SendStartRace, true, Hub->RaceConfig()->Players.front().Id);
}
TEST_F(PreRaceScreen, TheGoldButtonRacesTheTrackGhost) {
    RaceOnTheOpenEntry(&PreRaceController::RaceTrackGhost, false, "Track");
}

TEST_F(PreRaceScreen, TheCardLooksAtTheTrackAndTheRaceIsSeenFromBehindTheCar) {
    ASSERT_EQ(Top(), "PreRace");
    ASSERT_TRUE(Hub->CameraManager);
    const CameraManager::Camera preview = Hub->CameraManager->HasCamera(CameraManager::Camera::Cutscene)
                                              ? CameraManager::Camera::Cutscene
                                              : CameraManager::Camera::Track;
    EXPECT_EQ(Hub->CameraManager->ActiveCameraKey(), preview);
    SetTickets(1);
    PreRace().SendStartRace();
    Drive(10);
    ASSERT_EQ(Top(), "Race");
    EXPECT_EQ(Hub->CameraManager->ActiveCameraKey(), CameraManager::Camera::Chase);
}

TEST_F(PreRaceScreen, TheOptionsOpenOnTheSyncTabOnlyWhenAskedForOrNeeded) {
    ASSERT_EQ(Top(), "PreRace");
    auto& options = *Engine::Resources::Load<OptionsController>("screens/MenuOptions");
    ASSERT_GT(options.TabCount(), 1);
    PlayerInfoBarEvent open{PlayerInfoBarEvent::Event::Options};
    Root().HandleEvent(typeid(PlayerInfoBarEvent), &open);
    Drive(30);
    EXPECT_EQ(Top(), "GameplayTab");
    EXPECT_EQ(options.InitialTabIndex, 0);
    // The sync icon asks for the sync tab: the options already up are not opened twice.
    ShowSyncWidgetEvent sync;
    Root().HandleEvent(typeid(ShowSyncWidgetEvent), &sync);
    EXPECT_EQ(options.InitialTabIndex, options.TabCount() - 1);
    Drive(10);
    EXPECT_EQ(Top(), "GameplayTab");
}

TEST_F(PreRaceScreen, WithoutTicketsTheRefillOpensAndOnlyBoughtTicketsStartTheRace) {
    ASSERT_EQ(Top(), "PreRace");
    Player.ActiveRaceEntry->TrackId = "another_track"; // nothing to reuse here
    SetTickets(0);
    PreRace().SendStartRace();
    Drive(10);
    EXPECT_EQ(Top(), "TicketRefill");
    EXPECT_TRUE(Root().WaitingForTickets());
    // Another currency bought does not start the race, and the wait is over.
    Root().HandleEvent(
        typeid(PurchaseCurrencyEvent),
        &static_cast<const PurchaseCurrencyEvent&>(PurchaseCurrencyEvent{Globals::CurrencyId_Premium}));
    EXPECT_FALSE(Root().WaitingForTickets());

    PreRace().SendStartRace(); // still no tickets: the refill stays the one screen over the card
    EXPECT_TRUE(Root().WaitingForTickets());
    // Bought: the entry the refill's owner now sees is open for this track, so the retry goes on.
    Player.ActiveRaceEntry->TrackId = "usa_easy_01";
    PurchaseCurrencyEvent bought{Globals::CurrencyId_Tickets};
    Root().HandleEvent(typeid(PurchaseCurrencyEvent), &bought);
    EXPECT_FALSE(Root().WaitingForTickets());
    Drive(10);
    EXPECT_EQ(Top(), "Race");
}

} // namespace
} // namespace Tandor

namespace Tandor {
namespace {

/// The campaign loader on a real track scene, with no ghost store and no track result.
class CampaignLoader : public ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        RegisterGameTypes();
        // The shipped content and the baked tracks beside it.
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        gData = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        RaceScreenData::Source = &DataOfTheTest;
        Loader = Engine::Resources::Load<LoadCampaignRaceController>("screens/LoadCampaignRace");
        ASSERT_NE(Loader, nullptr);
        Loader->RaceConfig =
            RaceConfig::CreateDefaultConfig("usa_easy_01", "usa_easy_01", "car", "Campaign", "P1", "Ada");
        Manager._launchControllers = {Loader};
        AppObject = &Engine::SceneObject::Create("App");
        Engine::SceneManager::KeepAcrossLoads(*AppObject); // as the application's object is
        Manager.Initialize(&App, AppObject->GetTransform(), "");
    }
    void TearDown() override {
        RaceScreenData::Source = nullptr;
        ScreenWorld::TearDown();
        Engine::SceneManager::Reset();
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoots({});
    }

    LoadCampaignRaceController* Loader = nullptr;
    RaceApplication App;
    Engine::SceneObject* AppObject = nullptr;
};

TEST_F(CampaignLoader, LoadsTheTrackRegistersItsHubAndMakesTheRaceViewsFirst) {
    int frames = 0;
    for (; frames < 600 && !App.Hub; ++frames) {
        Clock.Advance(1.0 / 60);
        Engine::FrameLoop::RunFrame();
        Manager.Update();
    }
    ASSERT_NE(App.Hub, nullptr) << (Loader->Loader() ? Loader->Loader()->Error : "no loader");
    auto* hub = dynamic_cast<RaceComponents*>(App.Hub);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->Paused) << "the race waits for its screen";
    EXPECT_EQ(hub->RaceConfig()->TrackId, "usa_easy_01");
    for (int i = 0; i < 120 && !Loader->PreloadComplete(); ++i) {
        Clock.Advance(1.0 / 60);
        Engine::FrameLoop::RunFrame();
        Manager.Update();
    }
    EXPECT_TRUE(Loader->PreloadComplete());
    ASSERT_NE(Manager.ViewCache(), nullptr);
    EXPECT_EQ(Manager.ViewCache()->CurrentScene, "usa_easy_01");

    // A tier chosen in the options while the race is loaded reaches the loaded track.
    ASSERT_TRUE(hub->TrackLighting);
    std::vector<Engine::PostEffectVolume*> volumes =
        hub->TrackLighting->GetSceneObject().GetComponentsInChildren<Engine::PostEffectVolume>(true);
    ASSERT_FALSE(volumes.empty());
    for (bool postEffects : {false, true}) {
        PerformanceTier tier;
        tier.PostEffectsEnabled = postEffects;
        PerformanceSettings::ApplyTieringEvent().Invoke(tier);
        EXPECT_EQ(volumes.front()->Enabled(), postEffects);
    }
}

/// The loudest sample of a stretch of the mix; the mixer glides to new gains over a first block.
float Loudest(Engine::AudioSystem& audio) {
    std::vector<float> stereo(2 * 4096);
    audio.Render(stereo);
    audio.Render(stereo);
    float loudest = 0;
    for (float sample : stereo)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

/// A track of each place and the sound that place alone is heard by.
struct PlaceSound {
    const char* Track;
    const char* Sound;
};
void PrintTo(const PlaceSound& place, std::ostream* out) {
    *out << place.Track;
}
constexpr const char* kPlaceSounds[] = {"ambience_valley", "ambience_dusk", "ambience_lakes",
                                        "ambience_highlands"};

class PlaceAmbience : public CampaignLoader, public ::testing::WithParamInterface<PlaceSound> {};

TEST_P(PlaceAmbience, ThePlaceAloneIsHeardOnceLoadedThroughPausesAndIsGoneOnTheWayToTheMenu) {
    const PlaceSound place = GetParam();
    Loader->RaceConfig =
        RaceConfig::CreateDefaultConfig(place.Track, place.Track, "car", "Campaign", "P1", "Ada");
    Engine::AudioSystem audio;
    ASSERT_TRUE(audio.InitialiseLoopback(48000));
    for (int frame = 0; frame < 600 && !App.Hub; ++frame) {
        Clock.Advance(1.0 / 60);
        Engine::FrameLoop::RunFrame();
        Manager.Update();
    }
    auto* hub = dynamic_cast<RaceComponents*>(App.Hub);
    ASSERT_NE(hub, nullptr);
    std::vector<Engine::AudioEventTrigger*> sounds =
        hub->Track()->GetSceneObject().GetComponentsInChildren<Engine::AudioEventTrigger>(false);
    ASSERT_EQ(sounds.size(), 1u);
    const Engine::EmitterId air = Engine::AudioEmitter::Of(sounds.front()->GetSceneObject()).Id();
    // Loaded, and paused until its screen starts it: only the place is heard, not the car, and
    // no other place's sound.
    for (const char* sound : kPlaceSounds)
        EXPECT_EQ(audio.IsPlaying(sound, air), std::string_view(sound) == place.Sound) << sound;
    EXPECT_EQ(audio.PlayingCount(), 1);
    EXPECT_GT(Loudest(audio), 0.01f);

    // A pause silences the car but not the place.
    hub->StartRace();
    EXPECT_GT(audio.PlayingCount(), 1);
    hub->PauseRace();
    EXPECT_TRUE(audio.IsPlaying(place.Sound, air));
    EXPECT_EQ(audio.PlayingCount(), 1);

    // The one stop event silences whichever place plays, and the place's own event starts it again.
    audio.PostEvent("Stop_Ambience", air);
    EXPECT_EQ(audio.PlayingCount(), 0);
    audio.PostEvent(sounds.front()->Event, air);
    EXPECT_TRUE(audio.IsPlaying(place.Sound, air));

    auto* leave = Engine::Resources::Load<UIViewController>("screens/LoadMainMenu");
    ASSERT_NE(leave, nullptr);
    Loader->Transition(UITransitionProperties::ReplaceSelf(nullptr, leave));
    for (int frame = 0; frame < 120; ++frame) {
        Clock.Advance(1.0 / 60);
        Engine::FrameLoop::RunFrame();
        Manager.Update();
    }
    EXPECT_EQ(audio.PlayingCount(), 0);
    EXPECT_FALSE(audio.IsBankLoaded("In_Game"));
    EXPECT_EQ(Loudest(audio), 0.0f);
    audio.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, PlaceAmbience,
                         ::testing::Values(PlaceSound{"usa_easy_01", "ambience_valley"},
                                           PlaceSound{"usa_medium_01", "ambience_dusk"},
                                           PlaceSound{"usa_hard_01", "ambience_lakes"},
                                           PlaceSound{"usa_expert_01", "ambience_highlands"}),
                         [](const ::testing::TestParamInfo<PlaceSound>& info) {
                             return std::string(info.param.Sound);
                         });

} // namespace
} // namespace Tandor

namespace Tandor {
namespace {

/// The reward splash on its own, as the daily missions screen opens it.
class RewardSplashScreen : public ScreenWorld {
protected:
    void Open(std::vector<Reward> rewards) {
        RegisterGameTypes();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        gData = {};
        RaceScreenData::Source = &DataOfTheTest;
        Splash = Engine::Resources::Load<RewardSplashController>("screens/RewardSplash");
        ASSERT_NE(Splash, nullptr);
        Splash->SetRewards(std::move(rewards));
        Manager._launchControllers = {Splash};
        AppObject = &Engine::SceneObject::Create("App");
        Manager.Initialize(&App, AppObject->GetTransform(), "");
        Run(30);
    }
    void TearDown() override {
        RaceScreenData::Source = nullptr;
        ScreenWorld::TearDown();
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoots({});
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Clock.Advance(1.0 / 60);
            Engine::FrameLoop::RunFrame();
            Manager.Update();
            Keys.BeginFrame();
        }
    }
    void Press() {
        Keys.KeyDown(Engine::KeyCode::Space);
        Run(1);
        Keys.KeyUp(Engine::KeyCode::Space);
        Run(30);
    }

    std::string Top() const {
        UIViewController* top = TopScreen();
        return top ? top->Name : "";
    }

    RewardSplashController* Splash = nullptr;
    RaceApplication App;
    Engine::SceneObject* AppObject = nullptr;
};

TEST_F(RewardSplashScreen, EachPressShowsTheNextRewardAndThePressAfterTheLastCloses) {
    Open({{"QT", 3}, {"DP", 40}});
    ASSERT_EQ(Top(), "RewardSplash");
    EXPECT_EQ(Splash->RewardIndex(), 0);
    EXPECT_FALSE(Splash->ShowingReward());
    Press();
    EXPECT_EQ(Splash->RewardIndex(), 1);
    EXPECT_EQ(Top(), "RewardSplash");
    Press();
    EXPECT_NE(Top(), "RewardSplash");
}

TEST_F(RewardSplashScreen, WithNothingToShowTheFirstPressCloses) {
    Open({});
    ASSERT_EQ(Top(), "RewardSplash");
    Press();
    EXPECT_NE(Top(), "RewardSplash");
}

} // namespace
} // namespace Tandor
