/*
 * Runs the application object: Start brings up the managers, the screens, the device id and the
 * error reports, and Update ticks them each frame and moves the server clock on. The clock is a
 * static atomic tick count, set by a synchronisation and advanced by elapsed real time while it is
 * valid. Window events become pause, resume and focus events, and pausing or quitting also sends
 * the error report and gives the heartbeat back. Bootstrapper switches the application's object on
 * a few frames after the first scene starts.
 */
#include "application/VantleApplication.h"

#include "application/ApplicationSignIn.h"
#include "application/ErrorReports.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "framework/Logger.h"
#include "framework/PlatformUtils.h"
#include "framework/data/DataTypes.h"
#include "framework/ui/UIView.h"

#include <stdexcept>

namespace Vantle {

void VantleApplication::Describe(Engine::FieldTable<VantleApplication>& fields) {
    fields.Add("HeartbeatIntervalSeconds", &VantleApplication::_heartbeatIntervalSeconds);
    fields.Add("ServerTimeIntervalSeconds", &VantleApplication::_serverTimeIntervalSeconds);
    fields.Add("ServerTimeRetryIntervalSeconds", &VantleApplication::_serverTimeRetryIntervalSeconds);
    fields.Add("ClientVersion", &VantleApplication::_clientVersion);
    fields.Add("ErrorsAsPlaystreamEvents", &VantleApplication::_errorsAsPlaystreamEvents);
    fields.Add("TargetFrameRate", &VantleApplication::_targetFrameRate);
    fields.Add("PlayerData", &VantleApplication::_playerData);
    fields.Add("ResourceManager", &VantleApplication::_resourceManager);
    fields.Add("ApplicationData", &VantleApplication::_applicationData);
    fields.Add("ManagedDatabaseConnections", &VantleApplication::_managedDatabaseConnections);
    fields.Add("ApplicationObjects", &VantleApplication::_applicationObjects);
    fields.Add("PlayerProfile", &VantleApplication::_playerProfile);
    fields.Add("LeaderboardManager", &VantleApplication::_leaderboardManager);
    fields.Add("StoreManager", &VantleApplication::_storeManager);
}

// Both are defined here because the header only declares ApplicationSignIn and ErrorReports, and a
// unique_ptr needs the full type to destroy its object.
VantleApplication::VantleApplication() = default;
VantleApplication::~VantleApplication() = default;

// Created on first use, so it can be reached before Start, for example to set CustomEventHandler.
ApplicationSignIn& VantleApplication::SignIn() {
    if (!mSignIn) mSignIn = std::make_unique<ApplicationSignIn>(*this);
    return *mSignIn;
}

void VantleApplication::Awake() {
    Engine::SceneManager::KeepAcrossLoads(GetSceneObject());
}

void VantleApplication::Start() {
    Engine::FrameLoop::SetTargetFrameRate(_targetFrameRate);
    for (const Engine::Handle<Engine::Asset>& entry : _applicationObjects) {
        Engine::Asset* asset = entry.TryGet();
        if (!asset) continue;
        // AddObject throws when two assets share a name. The second is logged and skipped, and the
        // rest are still registered.
        try {
            AddObject(asset->Name, asset);
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
    }
    _resourceManager.Initialize();
    _applicationData.Initialize();
    _applicationData.CreateInstances();
    if (_screenManager) _screenManager->Initialize(*this, GetTransform(), {});
    // A session the server stopped accepting is the screens' to mend (a sign-in-again dialog).
    if (!SignIn().CustomEventHandler)
        SignIn().CustomEventHandler = [this](const std::string& eventName) {
            if (_screenManager) _screenManager->PostCustomEvent(eventName);
        };
    mEarlyUpdateTask = StartTask(EarlyUpdateLoop());
    // Read once, here, so an override set later has no effect.
    mDeviceId = DeviceIdOverride ? DeviceIdOverride : PlatformUtils::GetDeviceId();
    _playerData.Initialize();
    // Captures the log's errors and reports them, when the application is set to.
    if (!mErrorReports) mErrorReports = std::make_unique<ErrorReports>(*this);
    mErrorReports->Start();
}

Engine::Task VantleApplication::EarlyUpdateLoop() {
    for (;;) {
        co_await Engine::NextFixedStep();
        if (_screenManager) _screenManager->EarlyUpdate();
        // Waiting for the end of the frame keeps this to one call a frame, even when a frame holds
        // several fixed steps.
        co_await Engine::EndOfFrame();
    }
}

void VantleApplication::Update() {
    _applicationData.Update();
    float delta = Engine::Time::DeltaTime();
    for (const Engine::Handle<DatabaseConnection>& handle : _managedDatabaseConnections)
        if (DatabaseConnection* connection = handle.TryGet()) connection->ProcessRequests(delta);
    if (PlayerSession && !PauseAutomatedSyncsFlag) PlayerSession->Update();
    // Adds the real time since the last advance: with mLastTime at 50.00 and now at 50.03, the
    // clock moves on by 0.03 seconds. Game time would not do, as it can be scaled.
    if (mServerTimeValid) {
        double now = Engine::Time::RealtimeSinceStartup();
        Engine::DateTime server = UTCServerTime();
        try {
            sUTCServerTicks.store(server.AddSeconds(now - mLastTime).Ticks);
        } catch (const std::out_of_range& e) {
            Logger::LogException(e);
        }
        // Moves on even when the addition threw, so the clock keeps its old value and that stretch
        // of time is not added later.
        mLastTime = now;
    }
    if (_screenManager) _screenManager->Update();
}

void VantleApplication::OnDestroy() {
    if (_screenManager) _screenManager->OnApplicationDestroyed();
}

void VantleApplication::OnServerTimeSynchronised(Engine::DateTime serverNow) {
    sUTCServerTicks.store(serverNow.Ticks);
    // Without this the next Update would also add the time that passed before the synchronisation.
    mLastTime = Engine::Time::RealtimeSinceStartup();
    mServerTimeValid = true;
}

void VantleApplication::PostEvent(ApplicationEvent event) {
    // Quit goes to the main loop's handler alone; the screens are not told of it here.
    if (event == ApplicationEvent::Quit) {
        if (QuitHandler) QuitHandler();
        return;
    }
    if (_screenManager) _screenManager->OnApplicationEvent(event);
}

void VantleApplication::OnGoingAway() {
    // The error report goes out first, then the heartbeat is given back.
    for (const auto& listener : GoingAwayListeners)
        if (listener) listener();
    if (PlayerSession) StartTask(PlayerSession->ReleaseHeartbeat());
}

// The screens hear of every pause and resume, but the report and the heartbeat matter only with a
// session. On resume the flag ends the wait in ApplicationSignIn::HeartbeatLoop early.
void VantleApplication::OnApplicationPause(bool paused) {
    PostEvent(paused ? ApplicationEvent::Pause : ApplicationEvent::Resume);
    if (!PlayerSession) return;
    if (paused)
        OnGoingAway();
    else
        mHeartbeatImmediately = true;
}

void VantleApplication::OnApplicationFocus(bool focused) {
    PostEvent(focused ? ApplicationEvent::FocusGained : ApplicationEvent::FocusLost);
}

void VantleApplication::OnWindowEvent(Engine::WindowEvent event) {
    switch (event) {
    case Engine::WindowEvent::FocusLost:
        OnApplicationFocus(false);
        break;
    case Engine::WindowEvent::FocusGained:
        OnApplicationFocus(true);
        break;
    case Engine::WindowEvent::Minimized:
        // The flag pairs pauses with resumes: a second Minimized sends no second pause, and a
        // Restored without a Minimized before it sends no resume.
        if (!mMinimised) OnApplicationPause(true);
        mMinimised = true;
        break;
    case Engine::WindowEvent::Restored:
        if (mMinimised) OnApplicationPause(false);
        mMinimised = false;
        break;
    default:
        break;
    }
}

void VantleApplication::OnApplicationQuit() {
    OnGoingAway();
    // The last report went out with the others going away; nothing is captured after it.
    if (mErrorReports) mErrorReports->Stop();
}

// A key stays taken until RemoveObject, even if its object has been destroyed in the meantime.
void VantleApplication::AddObject(const std::string& key, Engine::Object* object) {
    if (Objects.contains(key))
        throw std::invalid_argument("an application object is already registered as " + key);
    Objects.emplace(key, object);
}

// Null for an unknown key and also for an object that no longer exists, so HasObject can be true
// while this returns null.
Engine::Object* VantleApplication::GetObject(const std::string& key) const {
    auto found = Objects.find(key);
    return found == Objects.end() ? nullptr : found->second.TryGet();
}

bool VantleApplication::HasObject(const std::string& key) const {
    return Objects.contains(key);
}

void VantleApplication::RemoveObject(const std::string& key) {
    Objects.erase(key);
}

// Compares the object's dynamic type, so an object of a derived class does not match a request for
// its base. With several matches the first in the map's order is returned.
Engine::Object* VantleApplication::FindObjectOfExactType(const std::type_info& type) const {
    for (const auto& [key, handle] : Objects)
        if (Engine::Object* object = handle.TryGet(); object && typeid(*object) == type) return object;
    return nullptr;
}

void Bootstrapper::Describe(Engine::FieldTable<Bootstrapper>& fields) {
    fields.Add("FrameDelay", &Bootstrapper::_frameDelay);
    fields.Add("ApplicationObject", &Bootstrapper::_applicationObject, Engine::FieldFlags::Required);
}

void Bootstrapper::Start() {
    // Widgets of the start-up scene itself (a loading indicator) have no view to switch them on.
    for (IUIViewComponent* widget : GetSceneObject().GetComponentsInChildren<IUIViewComponent>())
        widget->EnableComponent();
    StartTask(Boot());
}

Engine::Task Bootstrapper::Boot() {
    // With the default of 5 this waits five frames; with 0 the application is switched on without
    // waiting.
    for (int frame = 0; frame < _frameDelay; ++frame)
        co_await Engine::NextFrame();
    if (Engine::SceneObject* application = _applicationObject.TryGet()) application->SetActive(true);
    // Set after the object is switched on, and also when there is no object to switch on.
    Engine::Log::SetFilter(Engine::LogType::Error);
}

void RegisterApplicationTypes() {
    RegisterDataTypes();
    Engine::RegisterComponent<VantleApplication>("VantleApplication");
    Engine::RegisterComponent<Bootstrapper>("Bootstrapper");
}

} // namespace Vantle
