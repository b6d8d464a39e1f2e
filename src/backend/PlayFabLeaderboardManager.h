/// Answers the screens' leaderboard queries from a cache that keeps each distinct query's rows for
/// a while, and sends at most one request per query at a time: whoever asks while it is out waits
/// for the same answer.
#pragma once

#include "backend/PlayFabDataDatabaseConnection.h"
#include "backend/client/PlayFabRecords.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Asset.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vantle {

class PlayFabLeaderboardManager : public Engine::Asset {
public:
    using Rows = std::vector<PlayFab::PlayerLeaderboardEntry>;
    /// Gets the cached rows themselves (not to be changed), or null on failure.
    using Callback = std::function<void(const Rows* rows)>;

    enum class LeaderboardRequestType {
        RankRange = 0,
        FriendRankRange = 1,
        PlayerRankRange = 2,
        PlayerFriendRankRange = 3
    };

    /// One distinct query and what came back for it.
    class Leaderboard {
    public:
        std::string StatisticName;
        int Version = -1;
        int MaxResults = -1;
        int StartPosition = -1; ///< Stays -1 for around-player queries.
        std::string PlayFabId;
        LeaderboardRequestType RequestType = LeaderboardRequestType::RankRange;
        Engine::DateTime NextSyncDate; ///< UTC; the rows are valid before it.
        bool Syncing = false;
        std::vector<Callback> mQueuedCallbacks;
        Rows Entries;
        bool Dropped = false; ///< Cleared or invalidated; a late answer is not for anyone.

        bool CacheIsValid() const;
        size_t GetHashCode() const;
        /// The whole query, so that queries whose hashes meet still keep rows of their own.
        bool SameQuery(const Leaderboard& other) const;
    };

    Engine::Handle<PlayFab::PlayFabDataDatabaseConnection> _databaseConnection;
    PlayFab::ProfileConstraints _profileConstraints{true, false, false, true, true};
    int _cacheDurationSeconds = 300;
    bool _includeFacebookFriends = true;
    bool _includeSteamFriends = false;

    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults, int version,
                        Callback onComplete);
    void GetFriendLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                              int version, Callback onComplete);
    /// An empty player id means the signed-in player.
    void GetLeaderboardAroundPlayer(const std::string& statisticName, const std::string& playFabId,
                                    int maxResults, int version, Callback onComplete);
    void GetFriendLeaderboardAroundPlayer(const std::string& statisticName, const std::string& playFabId,
                                          int maxResults, int version, Callback onComplete);

    /// Drops every entry. Callers still waiting are answered with nothing now, and the answers
    /// still on their way are dropped: they belong to a player who has gone.
    void ClearCaches();
    /// Drops the entries of the statistic with that version, or of every version for -1.
    void InvalidateCachedLeaderboardsWithStatistic(const std::string& statisticName, int version);

    size_t EntryCount() const { return mLeaderboards.size(); }

    static size_t MakeHash(const std::string& statisticName, int version, int maxResults, int startPosition,
                           const std::string& playFabId, LeaderboardRequestType requestType);

    static void Describe(Engine::FieldTable<PlayFabLeaderboardManager>& fields);

private:
    struct KeyHash {
        size_t operator()(const std::shared_ptr<Leaderboard>& l) const { return l->GetHashCode(); }
    };
    struct KeyEqual {
        bool operator()(const std::shared_ptr<Leaderboard>& a, const std::shared_ptr<Leaderboard>& b) const {
            return a->SameQuery(*b);
        }
    };

    void Query(const std::shared_ptr<Leaderboard>& query, std::string bodyJson, Callback onComplete);
    static void OnAnswer(const std::shared_ptr<Leaderboard>& entry, const std::optional<std::string>& answer);

    /// Keyed by the entry itself: hashed by `MakeHash`, compared by the whole query.
    std::unordered_map<std::shared_ptr<Leaderboard>, std::shared_ptr<Leaderboard>, KeyHash, KeyEqual>
        mLeaderboards;
};

} // namespace Vantle
