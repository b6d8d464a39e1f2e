/*
 * Turns four kinds of leaderboard question into a JSON body and a query object, then lets Query
 * choose between cached rows, joining a request already out, and sending a new one. The query
 * object doubles as cache key and cache entry, so it also carries the rows, their expiry and the
 * waiting callbacks. Answers return through OnAnswer, which ends the sync before it calls the
 * waiters. A callback may run before the asking call returns, as it does on a cache hit.
 */
#include "backend/PlayFabLeaderboardManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Vantle {

using Json = nlohmann::ordered_json;
using Type = PlayFabLeaderboardManager::LeaderboardRequestType;
using Kinds = PlayFab::PlayFabDataDatabaseConnection::LeaderboardRequest::Kinds;

void PlayFabLeaderboardManager::Describe(Engine::FieldTable<PlayFabLeaderboardManager>& fields) {
    fields.Add("DatabaseConnection", &PlayFabLeaderboardManager::_databaseConnection);
    fields.Add("CacheDurationSeconds", &PlayFabLeaderboardManager::_cacheDurationSeconds);
    fields.Add("IncludeFacebookFriends", &PlayFabLeaderboardManager::_includeFacebookFriends);
    fields.Add("IncludeSteamFriends", &PlayFabLeaderboardManager::_includeSteamFriends);
}

bool PlayFabLeaderboardManager::Leaderboard::CacheIsValid() const {
    // The comparison is strict, so a cache duration of 0 makes rows stale on arrival and later
    // calls send a new request.
    return Engine::Clock::UtcNow() < NextSyncDate;
}

size_t PlayFabLeaderboardManager::Leaderboard::GetHashCode() const {
    return MakeHash(StatisticName, Version, MaxResults, StartPosition, PlayFabId, RequestType);
}

// Covers the same six fields as GetHashCode. A field hashed there but not compared here would let
// equal queries hash apart and miss their entry, and none of them may change while the entry is a
// map key.
bool PlayFabLeaderboardManager::Leaderboard::SameQuery(const Leaderboard& o) const {
    return StatisticName == o.StatisticName && Version == o.Version && MaxResults == o.MaxResults &&
           StartPosition == o.StartPosition && PlayFabId == o.PlayFabId && RequestType == o.RequestType;
}

size_t PlayFabLeaderboardManager::MakeHash(const std::string& statisticName, int version, int maxResults,
                                           int startPosition, const std::string& playFabId,
                                           LeaderboardRequestType requestType) {
    // Mixed, not XORed: equal fields in swapped places must not cancel out. Equality of the whole
    // query still decides which entry a query takes.
    size_t h = 1;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    if (!statisticName.empty()) mix(std::hash<std::string>{}(statisticName));
    // Going through uint32_t stops the sign of a negative from filling a 64-bit value: -1 is mixed
    // in as 4294967295.
    mix(size_t(uint32_t(version)));
    mix(size_t(uint32_t(maxResults)));
    mix(size_t(uint32_t(startPosition)));
    if (!playFabId.empty()) mix(std::hash<std::string>{}(playFabId));
    mix(size_t(requestType));
    return h;
}

namespace {

Json Body(const std::string& statistic, int maxResults, int version,
          const PlayFab::ProfileConstraints& constraints) {
    Json body{{"StatisticName", statistic}, {"MaxResultsCount", maxResults}};
    // A version of -1 leaves the key out of the request, while 0 is sent as a version number.
    if (version >= 0) body["Version"] = version;
    // Parsed back from text so that the constraints nest as an object instead of one quoted
    // string.
    body["ProfileConstraints"] =
        Json::parse(PlayFab::PlayFabDataDatabaseConnection::ProfileConstraintsJson(constraints));
    return body;
}

std::shared_ptr<PlayFabLeaderboardManager::Leaderboard> MakeQuery(const std::string& statistic, int version,
                                                                  int maxResults, int start,
                                                                  const std::string& player, Type type) {
    auto q = std::make_shared<PlayFabLeaderboardManager::Leaderboard>();
    q->StatisticName = statistic;
    q->Version = version;
    q->MaxResults = maxResults;
    q->StartPosition = start;
    q->PlayFabId = player;
    q->RequestType = type;
    return q;
}

} // namespace

void PlayFabLeaderboardManager::GetLeaderboard(const std::string& statisticName, int startPosition,
                                               int maxResults, int version, Callback onComplete) {
    Json body = Body(statisticName, maxResults, version, _profileConstraints);
    body["StartPosition"] = startPosition;
    Query(MakeQuery(statisticName, version, maxResults, startPosition, "", Type::RankRange), body.dump(),
          std::move(onComplete));
}

void PlayFabLeaderboardManager::GetFriendLeaderboard(const std::string& statisticName, int startPosition,
                                                     int maxResults, int version, Callback onComplete) {
    Json body = Body(statisticName, maxResults, version, _profileConstraints);
    body["StartPosition"] = startPosition;
    body["IncludeFacebookFriends"] = _includeFacebookFriends;
    body["IncludeSteamFriends"] = _includeSteamFriends;
    Query(MakeQuery(statisticName, version, maxResults, startPosition, "", Type::FriendRankRange),
          body.dump(), std::move(onComplete));
}

// Without a start position the key holds -1 for it and the body omits it. An empty player id and
// the same player's id written out are different keys, so each gets its own entry and request.
void PlayFabLeaderboardManager::GetLeaderboardAroundPlayer(const std::string& statisticName,
                                                           const std::string& playFabId, int maxResults,
                                                           int version, Callback onComplete) {
    Json body = Body(statisticName, maxResults, version, _profileConstraints);
    if (!playFabId.empty()) body["PlayFabId"] = playFabId;
    Query(MakeQuery(statisticName, version, maxResults, -1, playFabId, Type::PlayerRankRange), body.dump(),
          std::move(onComplete));
}

void PlayFabLeaderboardManager::GetFriendLeaderboardAroundPlayer(const std::string& statisticName,
                                                                 const std::string& playFabId, int maxResults,
                                                                 int version, Callback onComplete) {
    Json body = Body(statisticName, maxResults, version, _profileConstraints);
    if (!playFabId.empty()) body["PlayFabId"] = playFabId;
    body["IncludeFacebookFriends"] = _includeFacebookFriends;
    body["IncludeSteamFriends"] = _includeSteamFriends;
    Query(MakeQuery(statisticName, version, maxResults, -1, playFabId, Type::PlayerFriendRankRange),
          body.dump(), std::move(onComplete));
}

void PlayFabLeaderboardManager::Query(const std::shared_ptr<Leaderboard>& query, std::string bodyJson,
                                      Callback onComplete) {
    // If an equal query is stored, emplace inserts nothing and the iterator leads to the older
    // entry with its rows and waiters; the new object is then discarded. The local pointer taken
    // from it keeps the entry alive even if a callback clears the map.
    auto [it, added] = mLeaderboards.emplace(query, query);
    std::shared_ptr<Leaderboard> entry = it->second;
    if (entry->CacheIsValid()) {
        if (onComplete) onComplete(&entry->Entries);
        return;
    }
    // Queued before the Syncing test, so the first asker and those who join later are all answered
    // by the same OnAnswer call.
    entry->mQueuedCallbacks.push_back(std::move(onComplete));
    if (entry->Syncing) return;
    PlayFab::PlayFabDataDatabaseConnection* connection = _databaseConnection.TryGet();
    if (!connection) {
        Engine::Log::Error("The leaderboard manager has no database connection.");
        OnAnswer(entry, std::nullopt);
        return;
    }
    // Set before the request is handed over: an answer arriving during that call resets it, and
    // setting it afterwards would leave the entry syncing for good.
    entry->Syncing = true;
    auto request = std::make_shared<PlayFab::PlayFabDataDatabaseConnection::LeaderboardRequest>();
    // Indexed by the value of LeaderboardRequestType, so the order must follow that enum:
    // PlayerRankRange is 2 and picks AroundPlayer.
    static const Kinds kKinds[] = {Kinds::Leaderboard, Kinds::FriendLeaderboard, Kinds::AroundPlayer,
                                   Kinds::FriendAroundPlayer};
    request->Kind = kKinds[int(entry->RequestType)];
    request->BodyJson = std::move(bodyJson);
    // Holds the entry but not the manager, so an answer can still be delivered after the entry has
    // left the map. The duration is fixed at sending time and counted from arrival: with 300, rows
    // arriving at 12:00 expire at 12:05.
    request->OnComplete = [entry, duration = _cacheDurationSeconds](std::optional<std::string> answer) {
        // ClearCaches sets this after taking over the waiters. Invalidation only removes the entry
        // from the map, so its waiters are still served below.
        if (entry->Dropped) return;
        std::optional<std::string> rows = std::move(answer);
        Rows parsed;
        if (rows && !PlayFab::Records::ReadLeaderboard(*rows, parsed)) {
            Engine::Log::Error(fmt::format("Mismatched request data type {0}.",
                                           Json::parse(*rows, nullptr, false).type_name()));
            rows.reset();
        }
        if (rows) {
            // Only a readable answer replaces the rows and moves the expiry. After a failure the
            // entry stays expired, so the next call tries again.
            entry->Entries = std::move(parsed);
            entry->NextSyncDate = Engine::Clock::UtcNow().AddSeconds(duration);
        }
        // OnAnswer looks only at whether a value is present; the rows are already in the entry.
        OnAnswer(entry, rows ? std::optional<std::string>("") : std::nullopt);
    };
    connection->QueueReadRequest(std::move(request));
}

void PlayFabLeaderboardManager::OnAnswer(const std::shared_ptr<Leaderboard>& entry,
                                         const std::optional<std::string>& answer) {
    // Cleared before the callbacks run, so that one asking again after a failure sends a new
    // request instead of waiting for an answer that will not come.
    entry->Syncing = false;
    // Taken out first: a callback may ask again and queue itself anew.
    std::vector<Callback> callbacks = std::move(entry->mQueuedCallbacks);
    entry->mQueuedCallbacks.clear();
    // Null means failure, while an empty leaderboard gives a pointer to an empty list. A later
    // answer replaces these rows, so a callback that needs them longer must copy them.
    for (Callback& callback : callbacks)
        if (callback) callback(answer ? &entry->Entries : nullptr);
}

void PlayFabLeaderboardManager::ClearCaches() {
    // The map is emptied before the callbacks run, so a query made from one of them goes into the
    // fresh map and does not disturb this loop.
    auto entries = std::move(mLeaderboards);
    mLeaderboards.clear();
    for (auto& [key, entry] : entries) {
        entry->Dropped = true;
        OnAnswer(entry, std::nullopt);
    }
}

// With entries for versions -1, 3 and 4, passing 3 drops only the second and passing -1 drops all
// three. The same query asked again starts a new entry and request, even while the old request is
// still out.
void PlayFabLeaderboardManager::InvalidateCachedLeaderboardsWithStatistic(const std::string& statisticName,
                                                                          int version) {
    // Callers waiting on a dropped entry are still answered by its request.
    std::erase_if(mLeaderboards, [&](const auto& pair) {
        const Leaderboard& l = *pair.second;
        return l.StatisticName == statisticName && (version == -1 || l.Version == version);
    });
}

} // namespace Vantle
