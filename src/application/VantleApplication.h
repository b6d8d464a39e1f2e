/// The one application object of the game: it lives for the whole run, survives scene loads, owns
/// the screen manager, resource manager, data managers, the managed database connections, the
/// registry of named objects, the device id and the player session, and ticks them every frame.
/// It turns the program's pause, focus and quit notifications into application events.
#pragma once
#include "application/IPlayerSession.h"
#include "backend/PlayFabLeaderboardManager.h"
#include "backend/PlayFabPlayerProfile.h"
#include "backend/PlayFabStoreManager.h"
#include "engine/core/OrderedMap.h"
#include "engine/platform/EventPump.h"
#include "engine/scene/Component.h"
#include "framework/application/IApplication.h"
#include "framework/data/DataManager.h"
#include "framework/resources/ResourceManager.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Vantle {

class ApplicationSignIn;
class ErrorReports;

class VantleApplication : public Engine::Component, public IApplication {
public:
    /// The server's UTC time, for the whole program; the minimum date until the first
    /// synchronisation. Readable from any thread.
    static Engine::DateTime UTCServerTime() { return Engine::DateTime(sUTCServerTicks.load()); }
    /// Called when the program should end (`PostEvent(Quit)`); the game's main loop sets it.
    static inline std::function<void()> QuitHandler;

    bool PauseAutomatedSyncsFlag = false;           ///< While true, the session is not ticked.
    int CloudScriptErrorReportFrequency = 5;        ///< Seconds between error reports.
    int CloudScriptErrorReportMaxUniqueErrors = 10; ///< Distinct errors per report.
    std::string ApplicationReauthenticateEvent = "ApplicationReauthenticate";

    /// The screens, set by the game before the object starts; may stay empty in tests and tools.
    std::unique_ptr<IApplicationScreens> _screenManager;
    /// The session from a successful sign-in until log-out, or null.
    std::unique_ptr<IPlayerSession> PlayerSession;

    // IApplication
    void PostEvent(ApplicationEvent event) override;
    void AddObject(const std::string& key, Engine::Object* object) override;
    Engine::Object* GetObject(const std::string& key) const override;
    bool HasObject(const std::string& key) const override;
    void RemoveObject(const std::string& key) override;
    Engine::Object* FindObjectOfExactType(const std::type_info& type) const override;
    using IApplication::GetObject;
    using IApplication::HasObject;
    Serializable* GetSerializable(const std::string& key) const override {
        return _applicationData.GetSerializable(key);
    }
    Database* GetDatabase(const std::string& key) const override { return _applicationData.GetDatabase(key); }
    template <class T>
    T* GetSerializable() const {
        return _applicationData.GetSerializable<T>();
    }
    template <class T>
    T* GetDatabase() const {
        return _applicationData.GetDatabase<T>();
    }
    ResourceManager& Resources() override { return _resourceManager; }
    const std::optional<std::string>& DeviceId() const override { return mDeviceId; }
    int ClientVersion() const override { return _clientVersion; }
    bool Authenticated() const override { return PlayerSession != nullptr; }
    bool PauseAutomatedSyncs() const override { return PauseAutomatedSyncsFlag; }
    void SetPauseAutomatedSyncs(bool paused) override { PauseAutomatedSyncsFlag = paused; }
    bool ServerTimeValid() const override { return mServerTimeValid; }
    Engine::TaskHandle StartTask(Engine::Task task) override { return Component::StartTask(std::move(task)); }
    void StopTask(Engine::TaskHandle task) override { Component::StopTask(task); }

    /// A successful synchronisation: the server clock reads `serverNow` and from now on advances by
    /// real time.
    void OnServerTimeSynchronised(Engine::DateTime serverNow);
    /// Log-out: the server clock stops until the next synchronisation.
    void InvalidateServerTime() {
        mServerTimeValid = false;
        sUTCServerTicks.store(0);
    }

    /// The program's notifications, as the platform layer reports them.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();
    /// The window's notifications as the program's: focus as focus, minimising as a pause and
    /// bringing the window back as the resume (a restore after a maximise is no resume).
    void OnWindowEvent(Engine::WindowEvent event);
    /// Set on resume so that the heartbeat loop sends its next heartbeat at once.
    bool HeartbeatImmediately() const { return mHeartbeatImmediately; }
    void ClearHeartbeatImmediately() { mHeartbeatImmediately = false; }
    /// Run when the program pauses with a session or is about to quit, before the heartbeat release.
    std::vector<std::function<void()>> GoingAwayListeners;

    DataManager& PlayerData() { return _playerData; }
    /// The log's errors captured for reporting; null before the object starts.
    const ErrorReports* ErrorReporting() const { return mErrorReports.get(); }
    /// Signing in and out, the heartbeat and the server clock of this application.
    ApplicationSignIn& SignIn();
    /// The device id, as the command line may replace the stored one; before the object starts.
    std::optional<std::string> DeviceIdOverride;

    VantleApplication();
    ~VantleApplication() override;
    DataManager& ApplicationData() { return _applicationData; }

    static void Describe(Engine::FieldTable<VantleApplication>& fields);

    float _heartbeatIntervalSeconds = 120;
    float _serverTimeIntervalSeconds = 120;
    float _serverTimeRetryIntervalSeconds = 2;
    int _clientVersion = 1;
    bool _errorsAsPlaystreamEvents = false;
    int _targetFrameRate = 30;
    DataManager _playerData;
    ResourceManager _resourceManager;
    DataManager _applicationData;
    std::vector<Engine::Handle<DatabaseConnection>> _managedDatabaseConnections;
    Engine::Handle<PlayFabPlayerProfile> _playerProfile;
    Engine::Handle<PlayFabLeaderboardManager> _leaderboardManager;
    Engine::Handle<PlayFab::PlayFabStoreManager> _storeManager;
    std::vector<Engine::Handle<Engine::Asset>> _applicationObjects;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task EarlyUpdateLoop();
    /// Error reports and the heartbeat release happen through the session and error capture.
    void OnGoingAway();

    static inline std::atomic<int64_t> sUTCServerTicks{0};

    std::unique_ptr<ApplicationSignIn> mSignIn;
    std::unique_ptr<ErrorReports> mErrorReports;
    Engine::OrderedMap<std::string, Engine::Handle<Engine::Object>> Objects;
    std::optional<std::string> mDeviceId;
    Engine::TaskHandle mEarlyUpdateTask;
    bool mServerTimeValid = false;
    bool mHeartbeatImmediately = false;
    bool mMinimised = false;
    double mLastTime = 0; ///< Real seconds since start-up at the last server-clock advance.
};

/// Starts the game: a few frames after its scene has loaded it switches on the inactive object
/// that carries the application, and from then on only errors reach the log.
class Bootstrapper : public Engine::Component {
public:
    int _frameDelay = 5; ///< Frames to wait.
    Engine::Handle<Engine::SceneObject> _applicationObject;

    static void Describe(Engine::FieldTable<Bootstrapper>& fields);

protected:
    void Start() override;

private:
    Engine::Task Boot();
};

/// Registers the application's component types for content.
void RegisterApplicationTypes();

} // namespace Vantle
