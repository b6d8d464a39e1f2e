/// Binds the application object to the backend: signing in by device id or social token, linking
/// and unlinking those, logging out, the heartbeat loop that keeps the account on this device and
/// client version, and the server clock that the game's timers read.
#pragma once

#include "backend/AuthenticationError.h"
#include "backend/PlayFabPlayerSession.h"
#include "backend/client/PlayFabRecords.h"
#include "engine/scene/Task.h"

#include <functional>
#include <optional>
#include <string>

namespace Vantle {

class VantleApplication;

class ApplicationSignIn {
public:
    using LoginSuccess = std::function<void(PlayFabPlayerSession&)>;
    using LoginFailure = std::function<void(const AuthenticationError&)>;
    using Completion = std::function<void(const std::optional<PlayFab::PlayFabError>&)>;

    explicit ApplicationSignIn(VantleApplication& application) : mApplication(application) {}
    ~ApplicationSignIn();
    ApplicationSignIn(const ApplicationSignIn&) = delete;
    ApplicationSignIn& operator=(const ApplicationSignIn&) = delete;

    /// Receives the application's custom events ("ApplicationReauthenticate"); the screens set it.
    std::function<void(const std::string& eventName)> CustomEventHandler;

    void Login(bool createAccount, Authenticator authenticator, LoginSuccess onLoginSuccess,
               LoginFailure onLoginFailed);
    void LinkAuthenticator(Authenticator authenticator, bool forceLink, const Completion& onComplete);
    void UnlinkAuthenticator(Authenticator authenticator, const Completion& onComplete);
    void Logout();
    void BeginScheduledHeartbeat();
    void SyncServerTime(std::function<void(bool)> onComplete);

    /// The signed-in session, or null.
    PlayFabPlayerSession* Session() const;

private:
    Engine::Task HeartbeatLoop();
    Engine::Task ServerTimeLoop();
    void OnLoggedIn(const PlayFab::LoginResult& result, Authenticator authenticator,
                    const LoginSuccess& onSuccess, const LoginFailure& onFailed);

    VantleApplication& mApplication;
    Engine::TaskHandle mHeartbeatTask;
    Engine::TaskHandle mServerTimeTask;
    /// Sign-ins count up; an answer to a sign-in made before a log-out is not acted on.
    uint64_t mSignInEpoch = 0;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Vantle
