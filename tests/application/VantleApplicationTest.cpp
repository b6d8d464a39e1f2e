#include "application/VantleApplication.h"
#include "application/ErrorReports.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/data/LocalJsonSerializer.h"
#include "framework/ui/UIViewComponent.h"

#include "../framework/data/DataFixtures.h"

#include <gtest/gtest.h>

using namespace Vantle;
using Engine::FrameLoop;

namespace {

// The journal is borrowed, so it must stay valid for as long as callbacks can arrive, the
// destroyed one included.
class Screens final : public IApplicationScreens {
public:
    std::vector<std::string>* Journal;
    explicit Screens(std::vector<std::string>* journal) : Journal(journal) {}
    void Initialize(IApplication&, Engine::Transform&, const std::string&) override {
        Journal->push_back("init");
    }
    // The frame number is part of the entry, so "early 7" and "update 7" can be told from the
    // entries of a neighbouring frame.
    void EarlyUpdate() override { Journal->push_back("early " + std::to_string(Engine::Time::FrameCount())); }
    void Update() override { Journal->push_back("update " + std::to_string(Engine::Time::FrameCount())); }
    void OnApplicationEvent(ApplicationEvent event) override {
        Journal->push_back(std::string(ApplicationEventName(event)));
    }
    void OnApplicationDestroyed() override { Journal->push_back("destroyed"); }
};

// Counts ticks and heartbeat releases. Both lookups answer null, so nothing a test finds by name
// can have come from here.
class Session final : public IPlayerSession {
public:
    int Ticks = 0;
    int Releases = 0;
    void Update() override { ++Ticks; }
    Database* GetDatabase(const std::string&) const override { return nullptr; }
    Serializable* GetSerializable(const std::string&) const override { return nullptr; }
    Engine::Task ReleaseHeartbeat() override {
        ++Releases;
        // Makes the method a coroutine although it awaits nothing: the task has no work left once
        // the count has gone up.
        co_return;
    }
};

// This pair exists for the lookup by type: one class derives from the other, which shows whether a
// base or a derived type counts as a match.
class NotificationScheduler : public Engine::Asset {};
class LocalNotificationScheduler final : public NotificationScheduler {};

class ApplicationTest : public DataTests::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        FrameLoop::Reset();
        RegisterApplicationTypes();
        // The filter is reached through static calls and can outlast a test: the bootstrapper test
        // ends with it at Error, so it is put back here and in TearDown.
        Engine::Log::SetFilter(Engine::LogType::Info);
    }
    void TearDown() override {
        FrameLoop::Reset();
        Engine::Log::SetFilter(Engine::LogType::Info);
        DataTest::TearDown();
    }

    /// An application object as the first scene holds it: inactive, configured, then started.
    VantleApplication& Make() {
        Engine::SceneObject& object = Engine::SceneObject::Create("Application");
        // On an active object the component could come to life before the fields below are filled.
        object.SetActive(false);
        auto& application = object.AddComponent<VantleApplication>();
        application._screenManager = std::make_unique<Screens>(&Journal);
        // Connection and Scheduler are lent by address. They are fixture members, so they still
        // exist while TearDown runs.
        application._managedDatabaseConnections = {&Connection};
        application._applicationObjects = {&Scheduler};
        // The name is the key for GetObject("Scheduler"), so it has to be set before activation
        // lets the application register the object.
        Scheduler.Name = "Scheduler";
        object.SetActive(true);
        return application;
    }

    std::vector<std::string> Journal;
    DataTests::FakeConnection Connection;
    NotificationScheduler Scheduler;
};

} // namespace

namespace {
class Busy final : public UIViewComponent {
protected:
    void ComponentUpdate() override {}
};
} // namespace

TEST_F(ApplicationTest, BootstrapperActivatesTheApplicationAfterItsFrameDelay) {
    Engine::SceneObject& app = Engine::SceneObject::Create("Application");
    app.SetActive(false);
    Engine::SceneObject& boot = Engine::SceneObject::Create("Boot");
    boot.SetActive(false);
    auto& bootstrapper = boot.AddComponent<Bootstrapper>();
    bootstrapper._applicationObject = &app;
    // The start-up scene's own widgets are switched on, those of inactive objects are not.
    auto& shown = Engine::SceneObject::Create("Loading", &boot).AddComponent<Busy>();
    // Asleep is switched off itself, so activating its parent does not wake it. Its widget is the
    // negative case.
    Engine::SceneObject& asleep = Engine::SceneObject::Create("Asleep", &boot);
    asleep.SetActive(false);
    auto& hidden = asleep.AddComponent<Busy>();
    boot.SetActive(true);

    FrameLoop::RunFrame(); // the bootstrapper starts here
    // Read after the first frame, so the delay is counted from the frame in which the bootstrapper
    // starts: a start in frame 1 means activation in frame 6.
    int64_t started = Engine::Time::FrameCount();
    // The limit of 20 keeps a bootstrapper that does not activate the object from hanging the
    // test; the difference below is then not 5 and the check fails.
    while (!app.ActiveSelf() && Engine::Time::FrameCount() < 20)
        FrameLoop::RunFrame();
    EXPECT_EQ(Engine::Time::FrameCount() - started, 5);
    EXPECT_EQ(Engine::Log::Filter(), Engine::LogType::Error);
    EXPECT_TRUE(shown.ComponentEnabled());
    EXPECT_FALSE(hidden.ComponentEnabled());
}

TEST_F(ApplicationTest, StartRegistersObjectsAndMakesApplicationData) {
    VantleApplication& application = Make();
    FrameLoop::RunFrame();
    EXPECT_EQ(Journal.front(), "init");
    EXPECT_EQ(FrameLoop::TargetFrameRate(), 30);
    EXPECT_EQ(application.GetObject("Scheduler"), &Scheduler);
    EXPECT_EQ(application.GetObject<NotificationScheduler>(), &Scheduler);
    // Scheduler is an Asset by inheritance, yet asking for the base type finds nothing.
    EXPECT_FALSE(application.HasObject<Engine::Asset>()) << "exact types only";
    LocalNotificationScheduler derived;
    application.AddObject("Local", &derived);
    // With Scheduler gone the derived object is the sole candidate, so the null below means it was
    // passed over.
    application.RemoveObject("Scheduler");
    EXPECT_EQ(application.GetObject<NotificationScheduler>(), nullptr) << "a derived type does not match";
    // Removing a name that is already gone must do nothing rather than throw.
    application.RemoveObject("Scheduler");
    EXPECT_EQ(application.GetObject("Scheduler"), nullptr);
    // A duplicate name is refused and the first entry keeps its place, as the next line confirms.
    EXPECT_THROW(application.AddObject("Local", &Scheduler), std::invalid_argument);
    EXPECT_EQ(application.GetObject("Local"), &derived);
    EXPECT_TRUE(application.DeviceId().has_value());
}

TEST_F(ApplicationTest, EveryFrameTicksConnectionsSessionAndScreensInOrder) {
    VantleApplication& application = Make();
    auto session = std::make_unique<Session>();
    // Taken before the move: ownership passes to the application, but the object stays at the same
    // address.
    Session& sessionRef = *session;
    application.PlayerSession = std::move(session);
    // One request over two frames gives one batch, so a frame with nothing queued adds none.
    Connection.QueueReadRequest(std::make_shared<DatabaseRequest>());
    FrameLoop::RunFrame();
    FrameLoop::RunFrame();
    EXPECT_EQ(Connection.ReadBatches.size(), 1u);
    EXPECT_EQ(sessionRef.Ticks, 2);

    application.SetPauseAutomatedSyncs(true);
    Connection.QueueReadRequest(std::make_shared<DatabaseRequest>());
    // Forty frames are about 1.3 seconds at 30 per second, during which the session count must
    // stay at 2.
    for (int frame = 0; frame < 40; ++frame)
        FrameLoop::RunFrame();
    EXPECT_EQ(sessionRef.Ticks, 2) << "paused: the session waits";
    EXPECT_EQ(Connection.ReadBatches.size(), 2u) << "the connections go on";

    // The early update comes once a frame, before that frame's update, and only after a fixed step.
    std::vector<std::string> tail(Journal.end() - 2, Journal.end());
    // The count still names the last frame run, so the last two entries must both carry it.
    std::string frame = std::to_string(Engine::Time::FrameCount());
    EXPECT_EQ(tail, (std::vector<std::string>{"early " + frame, "update " + frame}));
}

TEST_F(ApplicationTest, ServerClockAdvancesByRealTimeOnceSynchronised) {
    VantleApplication& application = Make();
    FrameLoop::RunFrame();
    Engine::DateTime before = VantleApplication::UTCServerTime();
    // Until a server time has arrived the clock stands still, however many frames pass.
    for (int frame = 0; frame < 10; ++frame)
        FrameLoop::RunFrame();
    EXPECT_EQ(VantleApplication::UTCServerTime(), before);

    Engine::DateTime synced(2026, 6, 1, 12, 0, 0);
    application.OnServerTimeSynchronised(synced);
    // Slowed game time tells the two clocks apart: 30 frames are 1 second of real time but 0.25
    // seconds of scaled time. The tolerance of 0.05 is one and a half frames.
    Engine::Time::SetTimeScale(0.25f);
    for (int frame = 0; frame < 30; ++frame)
        FrameLoop::RunFrame(); // 30 frames at 30 per second
    Engine::TimeSpan moved = VantleApplication::UTCServerTime() - synced;
    EXPECT_NEAR(moved.TotalSeconds(), 1.0, 0.05);
    // The scale is static state and would slow later tests if left at 0.25.
    Engine::Time::SetTimeScale(1);
}

TEST_F(ApplicationTest, NotificationsBecomeApplicationEvents) {
    VantleApplication& application = Make();
    bool quit = false;
    // The handler is static and captures a local by reference, so it is cleared before the test
    // returns.
    VantleApplication::QuitHandler = [&] { quit = true; };
    FrameLoop::RunFrame();
    // Drops what the first frame wrote, so the whole journal can be compared below.
    Journal.clear();

    application.OnApplicationPause(true); // no session: nothing to release
    application.OnApplicationFocus(false);
    application.PostEvent(ApplicationEvent::Quit);
    // Quit reaches the handler and leaves no entry of its own in the journal.
    EXPECT_EQ(Journal, (std::vector<std::string>{"Pause", "FocusLost"}));
    EXPECT_TRUE(quit);

    auto session = std::make_unique<Session>();
    Session& sessionRef = *session;
    application.PlayerSession = std::move(session);
    application.OnApplicationPause(true);
    EXPECT_EQ(sessionRef.Releases, 1);
    application.OnApplicationPause(false);
    EXPECT_TRUE(application.HeartbeatImmediately());
    application.OnApplicationQuit();
    // The first pause made one release. A total of 2 leaves room for one more across the resume,
    // the heartbeat and the quit.
    EXPECT_EQ(sessionRef.Releases, 2);
    VantleApplication::QuitHandler = {};

    // The screens hear of the destruction before this call returns, so no frame is needed.
    Engine::Object::DestroyImmediate(&application.GetSceneObject());
    EXPECT_EQ(Journal.back(), "destroyed");
}

TEST_F(ApplicationTest, TheWindowPausesWhenMinimisedAndResumesOnlyWhenBroughtBack) {
    VantleApplication& application = Make();
    FrameLoop::RunFrame();
    Journal.clear();
    using Engine::WindowEvent;
    for (WindowEvent event :
         {WindowEvent::Restored, WindowEvent::FocusLost, WindowEvent::Minimized, WindowEvent::Minimized,
          WindowEvent::Resized, WindowEvent::Restored, WindowEvent::Restored, WindowEvent::FocusGained})
        application.OnWindowEvent(event);
    // Eight events give four entries: the second minimise and the resize are silent too.
    EXPECT_EQ(Journal, (std::vector<std::string>{"FocusLost", "Pause", "Resume", "FocusGained"}))
        << "a restore without a minimise before it, or a second one, is no resume";
}

TEST_F(ApplicationTest, ACorruptDataFileLogsOnceAndTheGameStillStarts) {
    // Neither the array nor the object is closed, so the text cannot be parsed. The file name
    // matches the name given to Configure below.
    Engine::Files::WriteText(Folder / "Device.json", "{\"Laps\": [unfinished");
    LocalJsonSerializer json;
    DataTests::Settings device;
    device.Configure("Device", -1, SerializableAccessMode::ReadWrite, SerializableLoadPolicy::Automatic);
    // A recognisable value set before the load: finding 4 at the end means the failed read did not
    // reset it.
    device.Laps = 4;

    // Built by hand because Make activates the object before it returns, too late to add a
    // serializable for the start.
    Engine::SceneObject& object = Engine::SceneObject::Create("Application");
    object.SetActive(false);
    auto& application = object.AddComponent<VantleApplication>();
    application._screenManager = std::make_unique<Screens>(&Journal);
    application._applicationData._serializables.resize(1);
    application._applicationData._serializables[0]._serializer = &json;
    application._applicationData._serializables[0]._serializable = &device;
    object.SetActive(true);
    FrameLoop::RunFrame();
    // The second frame shows that the failure is not logged again; the count below stays at 1.
    FrameLoop::RunFrame();

    EXPECT_EQ(Logs.Count(Engine::LogType::Exception), 1);
    auto* loaded = application.GetSerializable<DataTests::Settings>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Laps, 4);
    EXPECT_EQ(Journal.front(), "init");
    // An update entry for the current frame proves that the loop kept running after the failed
    // load.
    EXPECT_EQ(Journal.back(), "update " + std::to_string(Engine::Time::FrameCount()));
}

TEST_F(ApplicationTest, ErrorCaptureStartsWithTheApplicationWhenAskedAndStopsAtQuit) {
    for (bool asked : {false, true}) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Application");
        object.SetActive(false);
        auto& application = object.AddComponent<VantleApplication>();
        // Set before activation, since the application decides at its start whether to capture.
        application._errorsAsPlaystreamEvents = asked;
        object.SetActive(true);
        FrameLoop::RunFrame();
        // The reporter exists in both rounds; the flag decides whether errors are collected in it.
        ASSERT_NE(application.ErrorReporting(), nullptr);
        Engine::Log::Error("trouble");
        Engine::Log::Warning("not an error");
        // Two messages were logged but at most one is waiting, because the warning is not counted.
        EXPECT_EQ(application.ErrorReporting()->Waiting(), asked ? 1u : 0u) << asked;
        application.OnApplicationQuit();
        Engine::Log::Error("after quit");
        // The error logged after quitting adds nothing, while the earlier one is still there.
        EXPECT_EQ(application.ErrorReporting()->Waiting(), asked ? 1u : 0u) << "nobody signed in keeps it";
        // Ends this application before the next round creates its own, so two are not alive
        // together.
        Engine::Object::DestroyImmediate(&object);
    }
}
