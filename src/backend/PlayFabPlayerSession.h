/// The signed-in player's session with the backend: who it is, with which ticket, device and
/// client version, the player-scope data objects, and the heartbeat that keeps this device the
/// one that plays the account.
#pragma once

#include "backend/AuthenticationError.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>

namespace Vantle {

class DataManager;
class Database;
class Serializable;
class PlayFabPlayerProfile;
class PlayFabLeaderboardManager;
namespace PlayFab {
class PlayFabStoreManager;
} // namespace PlayFab

class PlayFabPlayerSession {
public:
    enum class HeartbeatResult {
        Invalid = 0,
        Valid = 1,
        DeviceError = 2,
        VersionError = 3,
        NotAuthenticated = 4,
        ConnectionError = 5
    };

    /// Makes the working copies of the player-scope data objects; the data manager, profile and
    /// managers (which may be null) outlive the session.
    PlayFabPlayerSession(DataManager* playerData, PlayFabPlayerProfile* profile,
                         PlayFabLeaderboardManager* leaderboardManager,
                         PlayFab::PlayFabStoreManager* storeManager, std::string id,
                         std::string sessionTicket, Authenticator authenticator, std::string deviceId,
                         int clientVersion);

    const std::string Id;
    PlayFabPlayerProfile* const Profile;
    PlayFabLeaderboardManager* const LeaderboardManager;
    PlayFab::PlayFabStoreManager* const StoreManager;
    const Vantle::Authenticator Authenticator;
    const std::string DeviceId;
    const int ClientVersion;

    const std::string& SessionTicket() const { return mState->Ticket; }
    void RenewSessionTicket(std::string sessionTicket) { mState->Ticket = std::move(sessionTicket); }

    HeartbeatResult LatestHeartbeatResult() const { return mState->Result; }
    Engine::DateTime HeartbeatExpireTime() const { return mState->ExpireTime; }

    void Update();
    Database* GetDatabase(const std::string& key) const;
    Serializable* GetSerializable(const std::string& key) const;
    DataManager* PlayerData() const { return mPlayerData; }

    /// Ends once a heartbeat answer is in; a second task while one is out only waits for it.
    Engine::Task SendHeartbeat();
    /// Gives a valid heartbeat back; ends at once otherwise. Safe to run after the session is gone.
    Engine::Task ReleaseHeartbeat();

private:
    /// What the heartbeat tasks touch; shared with them so that a release can finish after the
    /// session has been dropped at sign-out.
    struct State {
        std::string Ticket;
        HeartbeatResult Result = HeartbeatResult::Invalid;
        Engine::DateTime ExpireTime;
        bool HeartbeatAwaiting = false;
        bool ReleaseAwaiting = false;
    };
    static Engine::Task Release(std::shared_ptr<State> state, std::string deviceId);
    static Engine::Task Heartbeat(std::shared_ptr<State> state, std::string deviceId, int clientVersion);

    DataManager* mPlayerData;
    std::shared_ptr<State> mState = std::make_shared<State>();
};

} // namespace Vantle
