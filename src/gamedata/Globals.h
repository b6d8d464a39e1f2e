/// The game's fixed identifiers and conversion factors: binding names of the player data, currency
/// and item ids, race types, moderation tags, image locations, and the factors for miles,
/// experience and leaderboard values. Everything else names these rather than spelling them.
#pragma once

#include "engine/core/fields/FieldTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tandor {

namespace Globals {
inline constexpr float MiPerKm = 0.621371f;
inline constexpr const char* UITrackDataResourceKey = "UI-TrackData";
inline constexpr const char* UIDailyMissionsDataResourceKey = "UI-DailyMissions";
inline constexpr const char* UIRewardDataResourceKey = "UI-Rewards";
inline constexpr const char* UIHelpDataResourceKey = "UI-Help";

inline constexpr const char* PlayerDataKey_Statistics = "Statistics";
inline constexpr const char* PlayerDataKey_VIP = "VIP";
inline constexpr const char* PlayerDataKey_Currency = "VirtualCurrency";
inline constexpr const char* PlayerDataKey_Tutorial = "UserData-Tutorial";
inline constexpr const char* PlayerDataKey_Tracks = "UserReadOnlyData-Tracks";
inline constexpr const char* PlayerDataKey_Tickets = "UserReadOnlyData-Tickets";
inline constexpr const char* PlayerDataKey_Race = "UserReadOnlyData-Race";
inline constexpr const char* PlayerDataKey_Missions = "UserReadOnlyData-Missions";

inline constexpr const char* RaceType_Tutorial = "Tutorial";
inline constexpr const char* RaceType_Campaign = "Campaign";
inline constexpr const char* RaceType_Tournament = "Tournament"; ///< A prefix: "Tournament-…" counts too.

inline constexpr const char* Tag_DisplayNameReview = "DisplayNameReviewTag";
inline constexpr const char* Tag_DisplayNameBan = "DisplayNameBanTag";

inline constexpr const char* CurrencyId_Premium = "QC";
inline constexpr const char* CurrencyId_Track = "TC";
inline constexpr const char* CurrencyId_Tickets = "QT";
inline constexpr const char* CurrencyId_DailyPoints = "DP";

inline constexpr const char* VIP_Basic_ItemId = "VIP_Basic";
inline constexpr const char* VIP_Premium_ItemId = "VIP_Premium";
/// The store bundle that sells a Premium VIP pass.
inline constexpr const char* VIP_Bundle_Premium_ItemId = "VIP_Bundle_Premium";

inline constexpr const char* Statistic_XP = "XP";
inline constexpr float XP_PerMillisecond = 0.1f; ///< Experience per millisecond of improvement.
/// The largest statistic value; a track statistic holds this minus the time in ms.
inline constexpr int32_t LeaderboardMaxValue = 2147483647;
inline constexpr const char* StoreItem_TicketRefill = "QT_Refill";

/// A track statistic as a race time in ms; −1 when the value holds no time.
constexpr int32_t LeaderboardTimeToRaceTime(int32_t value) {
    return value <= 0 ? -1 : LeaderboardMaxValue - value;
}

inline bool IsTournamentRace(std::string_view raceType) {
    return raceType.starts_with(RaceType_Tournament);
}
} // namespace Globals

enum class Medal { None = -1, Bronze = 0, Silver = 1, Gold = 2 };
enum class GhostStatus { None = 0, Missing = 1, Local = 2, OtherDevice = 3, Cloud = 4 };
enum class VIPLevels { None = 0, Basic = 1, Premium = 2 };
enum class UnitSystem { Metric = 0, Imperial = 1 };

inline void DescribeEnum(Engine::EnumTable<Medal>& values) {
    values.Add("None", Medal::None);
    values.Add("Bronze", Medal::Bronze);
    values.Add("Silver", Medal::Silver);
    values.Add("Gold", Medal::Gold);
}
inline void DescribeEnum(Engine::EnumTable<GhostStatus>& values) {
    values.Add("None", GhostStatus::None);
    values.Add("Missing", GhostStatus::Missing);
    values.Add("Local", GhostStatus::Local);
    values.Add("OtherDevice", GhostStatus::OtherDevice);
    values.Add("Cloud", GhostStatus::Cloud);
}
inline void DescribeEnum(Engine::EnumTable<VIPLevels>& values) {
    values.Add("None", VIPLevels::None);
    values.Add("Basic", VIPLevels::Basic);
    values.Add("Premium", VIPLevels::Premium);
}
inline void DescribeEnum(Engine::EnumTable<UnitSystem>& values) {
    values.Add("Metric", UnitSystem::Metric);
    values.Add("Imperial", UnitSystem::Imperial);
}

/// One reward of a cloud function or of the daily missions.
struct Reward {
    std::string Id; ///< A currency id or an item id.
    int32_t Value = 0;

    static void Describe(Engine::FieldTable<Reward>& fields) {
        fields.Add("Id", &Reward::Id);
        fields.Add("Value", &Reward::Value);
    }
};

} // namespace Tandor
