/// Everything the rules may read or change of one player, loaded whole inside a transaction and
/// saved back by the store. The read-only records keep the field names the client reads.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Tandor {

namespace Ids {
inline constexpr const char* Premium = "QC";
inline constexpr const char* Track = "TC";
inline constexpr const char* Tickets = "QT";
inline constexpr const char* DailyPoints = "DP";
inline constexpr const char* VipBasic = "VIP_Basic";
inline constexpr const char* VipPremium = "VIP_Premium";
inline constexpr const char* XP = "XP";
inline constexpr const char* Campaign = "Campaign";
inline constexpr const char* ReviewTag = "DisplayNameReviewTag";
inline constexpr const char* BanTag = "DisplayNameBanTag";
inline constexpr int LeaderboardMaxValue = 2147483647;
} // namespace Ids

enum class VipLevel { None = 0, Basic = 1, Premium = 2 };

struct TrackResult {
    int Medal = -1; ///< −1 none, 0 bronze, 1 silver, 2 gold.
    int Time = -1;  ///< Best time the player reported, milliseconds; −1 none.
    int XPEarnedFromRaceTime = 0;
    int XPEarnedFromMedals = 0;
    std::string DeviceId; ///< Keyed hash of the device that set the time; empty for none.
    bool Unlocked = false;
};

struct RaceEntry {
    std::string Id;
    std::string RaceType;
    std::string TrackId;
    std::string VehicleId;
    std::string CustomGhostId;
    std::int64_t CloseMs = 0;      ///< Ticket end.
    std::int64_t SessionEndMs = 0; ///< After this an exit pays nothing.
    float TicketDuration = 0;      ///< Seconds.
    std::string DeviceId;          ///< Keyed hash.
};

// Named apart from the game's own mission types: the game links the server into the same program.
struct ServerMission {
    std::string MissionId;
    std::string TrackId;
    bool Claimed = false;
    int VIPLevel = 0;
    int PointsReward = 0; ///< Kept on the server only: taken from the template when chosen.
};

struct MissionCollection {
    std::int64_t ExpireMs = 0;
    tsl::ordered_map<std::string, ServerMission> Missions; ///< Unique id → mission.
};

struct InventoryItem {
    std::string ItemInstanceId;
    std::string ItemId;
    std::string ItemClass;
    std::int64_t PurchaseMs = 0;
    std::int64_t ExpirationMs = 0;    ///< 0: never.
    std::string UpgradeExpirationUTC; ///< Custom data of a Basic pass that was upgraded.
};

struct PlayerState {
    std::string Id;
    std::string DisplayName;
    bool Banned = false;
    bool UploadBanned = false;
    std::set<std::string> Tags;

    std::map<std::string, int> Currencies;
    std::map<std::string, int> Statistics;
    std::vector<InventoryItem> Inventory;

    tsl::ordered_map<std::string, TrackResult> TrackResults;
    int TrackUnlockLifetimeSpend = 0;
    std::int64_t NextTicketMs = 0; ///< 0: not set.
    std::optional<RaceEntry> ActiveRaceEntry;
    std::optional<MissionCollection> DailyMissions;

    std::int64_t MissionCounter = 0;          ///< Unique mission ids are never reused.
    std::map<std::string, int> UploadNotices; ///< Track → the time announced for upload.
    std::string LeaseDevice;                  ///< Keyed hash of the heartbeat lease holder.
    std::int64_t LeaseExpiryMs = 0;

    int Balance(const std::string& currency) const {
        auto it = Currencies.find(currency);
        return it == Currencies.end() ? 0 : it->second;
    }
    int Statistic(const std::string& name) const {
        auto it = Statistics.find(name);
        return it == Statistics.end() ? 0 : it->second;
    }
    TrackResult* FindResult(const std::string& trackId) {
        auto it = TrackResults.find(trackId);
        return it == TrackResults.end() ? nullptr : &it.value();
    }
};

} // namespace Tandor
