/*
 * Signs the player in and out through PlayFab and keeps two tasks on the application object, one
 * for the heartbeat and one for the server clock. Login only sends a request; the answer comes
 * back in a callback, which drops out if this object is gone or a log-out came in between, and
 * otherwise lets OnLoggedIn renew or create the session. Logout takes things down in a fixed order
 * and raises mSignInEpoch, which makes older answers stale. A sign-in starts the clock task by
 * itself, but the heartbeat waits for BeginScheduledHeartbeat.
 */
#include "application/ApplicationSignIn.h"

#include "application/BackendPlayerSession.h"
#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "backend/PlayFabAuthenticationHelper.h"
#include "backend/PlayFabCloudScriptRequestWrapper.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace Vantle {

using namespace Vantle::PlayFab;

// Callbacks still in flight hold their own reference to this flag, so they can read it after the
// object is gone and leave its members alone.
ApplicationSignIn::~ApplicationSignIn() {
    *mAlive = false;
}

// Null when nobody is signed in, and also when the application holds some other kind of
// IPlayerSession.
PlayFabPlayerSession* ApplicationSignIn::Session() const {
    auto* session = dynamic_cast<BackendPlayerSession*>(mApplication.PlayerSession.get());
    return session ? session->Session.get() : nullptr;
}

void ApplicationSignIn::Login(bool createAccount, Authenticator authenticator, LoginSuccess onLoginSuccess,
                              LoginFailure onLoginFailed) {
    // Wrapped so that the paths below can report a failure without checking for an empty callback.
    auto failed = [onLoginFailed = std::move(onLoginFailed)](const AuthenticationError& error) {
        if (onLoginFailed) onLoginFailed(error);
    };
    auto backendFailed = [failed](const PlayFabError& error) {
        PlayFabErrorHelper::Log(error);
        AuthenticationError e;
        e.PlayFabError = error;
        failed(e);
    };
    // The ticket in use now, so that a refused sign-in as someone else can put it back.
    std::string previousTicket = PlayFabClient::Instance().SessionTicket();
    // Everything is captured by value because the answer may arrive long after Login has returned.
    // The epoch is the one at the time of asking: asked at 0, a log-out makes the member 1, and
    // the answer is refused.
    auto succeeded = [this, alive = mAlive, epoch = mSignInEpoch, authenticator,
                      onLoginSuccess = std::move(onLoginSuccess), failed,
                      previousTicket = std::move(previousTicket)](const LoginResult& result) {
        // Neither callback runs in this case.
        if (!*alive) return;
        if (epoch != mSignInEpoch) {
            // A log-out came between asking and answering: this answer is no one's any more.
            PlayFabClient::Instance().ForgetAllCredentials();
            AuthenticationError e;
            e.PlayFabError = PlayFabError{0,
                                          {},
                                          PlayFabErrorCode::NotAuthenticated,
                                          "NotAuthenticated",
                                          "Logged out during the sign-in.",
                                          "Login"};
            failed(e);
            return;
        }
        // Someone else is already signed in. Their session stays as it is, so the client must go
        // back to their ticket or their next requests would be sent as the wrong player.
        if (PlayFabPlayerSession* session = Session(); session && session->Id != result.PlayFabId) {
            PlayFabClient::Instance().SetSessionTicket(previousTicket);
            if (!mServerTimeTask) mServerTimeTask = mApplication.StartTask(ServerTimeLoop());
            failed(AuthenticationError{AuthenticationError::InternalErrorCode::PlayFabIdError, std::nullopt});
            return;
        }
        OnLoggedIn(result, authenticator, onLoginSuccess, failed);
    };
    if (authenticator == Authenticator::Facebook) {
        // Both Facebook checks fail before any request is sent, so onLoginFailed runs before Login
        // returns.
        if (!FacebookHelper::Initialized()) {
            failed(
                AuthenticationError{AuthenticationError::InternalErrorCode::FacebookInitializationError, {}});
            return;
        }
        if (!FacebookHelper::LoggedIn()) {
            failed(AuthenticationError{AuthenticationError::InternalErrorCode::FacebookLoginError, {}});
            return;
        }
        PlayFabAuthenticationHelper::LoginWithFacebookToken(FacebookHelper::FacebookToken(), createAccount,
                                                            succeeded, backendFailed);
        return;
    }
    PlayFabAuthenticationHelper::LoginWithId(mApplication.DeviceId().value_or(""), createAccount, succeeded,
                                             backendFailed);
}

void ApplicationSignIn::OnLoggedIn(const LoginResult& result, Authenticator authenticator,
                                   const LoginSuccess& onSuccess, const LoginFailure&) {
    // The caller has already made sure that the ids match. The session object is kept and only its
    // ticket changes, so pointers to it stay valid.
    if (PlayFabPlayerSession* session = Session()) {
        session->RenewSessionTicket(result.SessionTicket);
    } else {
        PlayFabCloudScriptRequestWrapper::ResetForSignIn();
        auto created = std::make_unique<PlayFabPlayerSession>(
            &mApplication.PlayerData(), mApplication._playerProfile.TryGet(),
            mApplication._leaderboardManager.TryGet(), mApplication._storeManager.TryGet(), result.PlayFabId,
            result.SessionTicket, authenticator, mApplication.DeviceId().value_or(""),
            mApplication.ClientVersion());
        mApplication.PlayerSession = std::make_unique<BackendPlayerSession>(std::move(created));
    }
    if (!mServerTimeTask) mServerTimeTask = mApplication.StartTask(ServerTimeLoop());
    // Session() cannot be null here: either it was found above or a BackendPlayerSession has just
    // been stored.
    if (onSuccess) onSuccess(*Session());
}

// Any authenticator other than Facebook is treated as the device id. The callback does not touch
// this object, so it needs no mAlive guard.
void ApplicationSignIn::LinkAuthenticator(Authenticator authenticator, bool forceLink,
                                          const Completion& onComplete) {
    if (authenticator == Authenticator::Facebook)
        PlayFabAuthenticationHelper::LinkFacebookAccount(FacebookHelper::FacebookToken(), forceLink,
                                                         onComplete);
    else
        PlayFabAuthenticationHelper::LinkDeviceId(mApplication.DeviceId().value_or(""), forceLink,
                                                  onComplete);
}

void ApplicationSignIn::UnlinkAuthenticator(Authenticator authenticator, const Completion& onComplete) {
    if (authenticator == Authenticator::Facebook)
        PlayFabAuthenticationHelper::UnlinkFacebookAccount(onComplete);
    else
        PlayFabAuthenticationHelper::UnlinkDeviceId(mApplication.DeviceId().value_or(""), onComplete);
}

void ApplicationSignIn::Logout() {
    if (!mApplication.PlayerSession) {
        Engine::Log::Error("Attempting to Logout of unauthenticated session.");
        return;
    }
    mApplication.InvalidateServerTime();
    // Both tasks stop before the session goes, since the heartbeat loop uses a session pointer
    // across its waits. The handles are emptied because a set handle would keep the next sign-in
    // from starting new loops.
    mApplication.StopTask(mServerTimeTask);
    mApplication.StopTask(mHeartbeatTask);
    mServerTimeTask = {};
    mHeartbeatTask = {};
    // The release is sent now, with the ticket still held, and finishes on its own afterwards.
    mApplication.StartTask(mApplication.PlayerSession->ReleaseHeartbeat());
    // From here on Authenticated() is false, so the callbacks run below already see the player as
    // logged out.
    mApplication.PlayerSession.reset();
    // Requests still queued were asked for this player; sent later they would carry the next
    // player's ticket. Their askers hear of the failure while they still exist.
    for (const Engine::Handle<DatabaseConnection>& handle : mApplication._managedDatabaseConnections)
        if (DatabaseConnection* connection = handle.TryGet()) {
            // The requests are moved to a local list, writes before reads, so a callback that
            // queues a new request cannot disturb the loop that is calling it.
            std::vector<DatabaseConnection::Request> requests = std::move(connection->WriteRequests);
            for (DatabaseConnection::Request& r : std::move(connection->ReadRequests))
                requests.push_back(std::move(r));
            // Moving the entries out leaves emptied ones behind in ReadRequests, so both queues
            // are cleared explicitly, and before any callback runs.
            connection->WriteRequests.clear();
            connection->ReadRequests.clear();
            for (const DatabaseConnection::Request& r : requests)
                if (r && r->OnComplete) r->OnComplete(std::nullopt);
        }
    mApplication.PlayerData().DestroyInstances();
    if (PlayFabPlayerProfile* profile = mApplication._playerProfile.TryGet()) profile->Clear();
    if (PlayFabLeaderboardManager* boards = mApplication._leaderboardManager.TryGet()) boards->ClearCaches();
    // Sign-in answers still under way now carry an older number and are turned away in Login.
    ++mSignInEpoch;
    PlayFabClient::Instance().ForgetAllCredentials();
    PlayFabCloudScriptRequestWrapper::ResetForSignIn();
    FacebookHelper::LogoutFacebook();
}

// Calling this again while the loop runs does nothing. Logout empties the handle, so it has to be
// called again after the next sign-in.
void ApplicationSignIn::BeginScheduledHeartbeat() {
    if (mHeartbeatTask) return;
    mHeartbeatTask = mApplication.StartTask(HeartbeatLoop());
}

Engine::Task ApplicationSignIn::HeartbeatLoop() {
    VantleApplication* app = &mApplication;
    for (;;) {
        // Cleared before sending, not after: a resume that arrives during the heartbeat sets the
        // flag again and cuts the wait below short.
        app->ClearHeartbeatImmediately();
        co_await Engine::WaitWhile([app] { return app->PauseAutomatedSyncs(); });
        if (PlayFabPlayerSession* session = Session()) co_await session->SendHeartbeat();
        // Syncs may have been paused while the heartbeat was under way; the sign-in-again event is
        // then held back until the pause ends.
        co_await Engine::WaitWhile([app] { return app->PauseAutomatedSyncs(); });
        // Looked up afresh, because the session may have changed while the loop was suspended.
        PlayFabPlayerSession* session = Session();
        if (!session || session->LatestHeartbeatResult() != PlayFabPlayerSession::HeartbeatResult::Valid) {
            if (CustomEventHandler)
                CustomEventHandler(app->ApplicationReauthenticateEvent);
            else
                Engine::Log::Info(app->ApplicationReauthenticateEvent);
        }
        // Counts down in unscaled time, so slowing or stopping game time does not delay the
        // heartbeat. With the default of 120 seconds and frames of 1/30 second this takes about
        // 3600 frames, unless a resume ends it early.
        float remaining = app->_heartbeatIntervalSeconds;
        while (remaining > 0 && !app->HeartbeatImmediately()) {
            co_await Engine::NextFrame();
            remaining -= Engine::Time::UnscaledDeltaTime();
        }
    }
}

void ApplicationSignIn::SyncServerTime(std::function<void(bool)> onComplete) {
    auto done = [onComplete = std::move(onComplete)](bool ok) {
        if (onComplete) onComplete(ok);
    };
    if (PlayFabErrorHelper::SimulateFailure) {
        PlayFabErrorHelper::Log(PlayFabErrorHelper::SimulatedFailureError());
        done(false);
        return;
    }
    PlayFabClient::Instance().GetTime(
        [alive = mAlive, app = &mApplication, done](const Engine::DateTime& time) {
            // The clock is set only while this object lives, but onComplete runs either way, so it
            // must own whatever it writes to.
            if (*alive) app->OnServerTimeSynchronised(time);
            done(true);
        },
        [done](const PlayFabError& error) {
            PlayFabErrorHelper::Log(error);
            done(false);
        });
}

Engine::Task ApplicationSignIn::ServerTimeLoop() {
    VantleApplication* app = &mApplication;
    for (;;) {
        // Shared with the callback, which may still write its answer after Logout has stopped this
        // task.
        auto answer = std::make_shared<std::optional<bool>>();
        SyncServerTime([answer](bool ok) { *answer = ok; });
        auto* a = answer.get();
        co_await Engine::WaitUntil([a] { return a->has_value(); });
        if (**answer && app->ServerTimeValid()) {
            // The deadline is read on the server clock itself, which VantleApplication::Update
            // moves on. Synchronised at 12:00:00 with the default 120 seconds, the next request
            // goes out at 12:02:00.
            Engine::DateTime next =
                VantleApplication::UTCServerTime().AddSeconds(app->_serverTimeIntervalSeconds);
            co_await Engine::WaitUntil([next] { return VantleApplication::UTCServerTime() >= next; });
        } else {
            // Waits in real time, since after a failure the server clock may not be running.
            co_await Engine::WaitRealSeconds(app->_serverTimeRetryIntervalSeconds);
        }
    }
}

} // namespace Vantle
