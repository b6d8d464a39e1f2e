/*
 * Serves the player's data objects and runs the heartbeat exchange with the backend's cloud
 * script. Data lookups are forwarded to the data manager, while the two public heartbeat tasks
 * hand over to static coroutines that work on a shared State and not on the session. Request
 * callbacks write the verdict, the expiry and an awaiting flag into that State, and the coroutines
 * wait on the flag. A release sends something only while the latest verdict is Valid. A heartbeat
 * answer also sets the request wrapper's static cloud-script revision, which reaches beyond this
 * session.
 */
#include "backend/PlayFabPlayerSession.h"

#include "backend/PlayFabCloudScriptRequestWrapper.h"
#include "backend/PlayFabErrorHelper.h"
#include "engine/core/Clock.h"
#include "framework/data/DataManager.h"

#include <nlohmann/json.hpp>

namespace Vantle {

using Json = nlohmann::ordered_json;
using namespace Vantle::PlayFab;

PlayFabPlayerSession::PlayFabPlayerSession(DataManager* playerData, Vantle::PlayFabPlayerProfile* profile,
                                           PlayFabLeaderboardManager* leaderboardManager,
                                           PlayFabStoreManager* storeManager, std::string id,
                                           std::string sessionTicket, Vantle::Authenticator authenticator,
                                           std::string deviceId, int clientVersion)
    : Id(std::move(id)), Profile(profile), LeaderboardManager(leaderboardManager), StoreManager(storeManager),
      Authenticator(authenticator), DeviceId(std::move(deviceId)), ClientVersion(clientVersion),
      mPlayerData(playerData) {
    // The member initialiser has already made mState when this body runs. With the verdict at
    // Invalid and the expiry at the present moment, a new session holds no valid heartbeat until
    // the first answer comes.
    mState->Ticket = std::move(sessionTicket);
    mState->ExpireTime = Engine::Clock::UtcNow();
    if (mPlayerData) mPlayerData->CreateInstances();
}

void PlayFabPlayerSession::Update() {
    if (mPlayerData) mPlayerData->Update();
}

// A session without a data manager gives null for every key, so callers have to check the result.
Database* PlayFabPlayerSession::GetDatabase(const std::string& key) const {
    return mPlayerData ? mPlayerData->GetDatabase(key) : nullptr;
}

Serializable* PlayFabPlayerSession::GetSerializable(const std::string& key) const {
    return mPlayerData ? mPlayerData->GetSerializable(key) : nullptr;
}

namespace {

/// Reads a verdict that the server may have sent as any JSON; what is not a whole number in the
/// enumeration's range counts as no verdict.
PlayFabPlayerSession::HeartbeatResult ReadVerdict(const Json& value) {
    // A whole 1 gives Valid and 5 gives ConnectionError, while 6, -1, 1.0 and the text "1" all
    // give Invalid. An unsigned number too large for int64_t turns negative in the conversion and
    // fails the range check as well.
    if (!value.is_number_integer()) return PlayFabPlayerSession::HeartbeatResult::Invalid;
    auto v = value.get<int64_t>();
    if (v < 0 || v > 5) return PlayFabPlayerSession::HeartbeatResult::Invalid;
    return PlayFabPlayerSession::HeartbeatResult(int(v));
}

} // namespace

// The coroutine gets its own copies of the state pointer, device id and version, so nothing in it
// reaches back to the session after a wait.
Engine::Task PlayFabPlayerSession::SendHeartbeat() {
    return Heartbeat(mState, DeviceId, ClientVersion);
}

Engine::Task PlayFabPlayerSession::Heartbeat(std::shared_ptr<State> state, std::string deviceId,
                                             int clientVersion) {
    // The flag lets one request be out at a time; a later caller skips the sending and joins the
    // wait at the end.
    if (!state->HeartbeatAwaiting) {
        state->HeartbeatAwaiting = true;
        Json arguments{
            {"SessionTicket", state->Ticket}, {"DeviceId", deviceId}, {"ClientVersion", clientVersion}};
        // Live is named here and not taken from the wrapper's static setting, which an earlier
        // answer may have pinned to one revision.
        PlayFabCloudScriptRequestWrapper::Execute(
            "Heartbeat", arguments.dump(), CloudScriptRevisionOption::Live, std::nullopt,
            [state](const std::string& resultJson) {
                // Empty text is read as an empty object, and text that does not parse or is not an
                // object becomes one too. Both then take the branch without a verdict.
                Json answer =
                    Json::parse(resultJson.empty() ? std::string("{}") : resultJson, nullptr, false);
                if (!answer.is_object()) answer = Json::object();
                auto now = Engine::Clock::UtcNow();
                if (auto it = answer.find("HeartbeatResult"); it != answer.end()) {
                    state->Result = ReadVerdict(*it);
                    state->ExpireTime = now;
                    if (auto t = answer.find("UTCExpireTime");
                        t != answer.end() && t->is_string() && !t->get<std::string>().empty()) {
                        // An expiry that cannot be read holds until now: the next heartbeat decides.
                        if (auto parsed = Engine::DateTime::TryParse(t->get<std::string>()))
                            state->ExpireTime = *parsed;
                    }
                } else {
                    state->Result = HeartbeatResult::Invalid;
                    state->ExpireTime = now;
                }
                // An answer with revision 12 pins the wrapper to Specific 12; an answer without a
                // whole number puts it back to Live and clears the old number, so no stale pin
                // stays behind.
                if (auto r = answer.find("CloudScriptRevision");
                    r != answer.end() && r->is_number_integer()) {
                    PlayFabCloudScriptRequestWrapper::RevisionOption = CloudScriptRevisionOption::Specific;
                    PlayFabCloudScriptRequestWrapper::Revision = r->get<int>();
                } else {
                    PlayFabCloudScriptRequestWrapper::RevisionOption = CloudScriptRevisionOption::Live;
                    PlayFabCloudScriptRequestWrapper::Revision.reset();
                }
                // Cleared last, once verdict, expiry and revision are in place, because this flag
                // is what waiting tasks watch.
                state->HeartbeatAwaiting = false;
            },
            [state](const PlayFabError& error) {
                // Any failure ends the validity now. The verdict changes only for the two errors
                // told apart below; after another error it keeps its former value, so the expiry
                // must be looked at too.
                state->ExpireTime = Engine::Clock::UtcNow();
                if (error.Error == PlayFabErrorCode::NotAuthenticated)
                    state->Result = HeartbeatResult::NotAuthenticated;
                else if (PlayFabErrorHelper::IsLocalConnectionError(error))
                    state->Result = HeartbeatResult::ConnectionError;
                state->HeartbeatAwaiting = false;
            });
    }
    // The frame's own copy of the pointer keeps the state alive across the wait.
    State* s = state.get();
    co_await Engine::WaitWhile([s] { return s->HeartbeatAwaiting; });
}

Engine::Task PlayFabPlayerSession::ReleaseHeartbeat() {
    return Release(mState, DeviceId);
}

Engine::Task PlayFabPlayerSession::Release(std::shared_ptr<State> state, std::string deviceId) {
    // Without a Valid verdict there is nothing to give back, so no request is sent.
    if (state->Result != HeartbeatResult::Valid) co_return;
    if (!state->ReleaseAwaiting) {
        state->ReleaseAwaiting = true;
        Json arguments{{"SessionTicket", state->Ticket}, {"DeviceId", deviceId}};
        // Success resets the verdict, which makes a further release end at once. Failure clears
        // only the flag, so a later call can try again while the verdict is still Valid.
        PlayFabCloudScriptRequestWrapper::Execute(
            "ReleaseHeartbeat", arguments.dump(),
            [state](const std::string&) {
                state->Result = HeartbeatResult::Invalid;
                state->ExpireTime = Engine::Clock::UtcNow();
                state->ReleaseAwaiting = false;
            },
            [state](const PlayFabError&) { state->ReleaseAwaiting = false; });
    }
    State* s = state.get();
    co_await Engine::WaitWhile([s] { return s->ReleaseAwaiting; });
}

} // namespace Vantle
