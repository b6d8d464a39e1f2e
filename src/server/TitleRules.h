/// What the rules need of the title data (tracks, tiers, missions, tuning), next to the raw
/// JSON text of every title-data key that the data calls serve as it stands.
#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <string>
#include <vector>

namespace Tandor {

struct TrackRules {
    std::string Id;
    std::string RegionId;
    std::string TierId;
    int UnlockCurrencyCost = 0;      ///< Track currency; 0 is a free track.
    int QualifyingTime = 0;          ///< Milliseconds; a time must be at most this to count.
    std::array<int, 3> MedalTimes{}; ///< Bronze, silver, gold, milliseconds.
    std::array<int, 3> XPReward{};   ///< Experience of each medal, in the order of MedalTimes.
};

struct TierRules {
    std::string Id;
    std::string RegionId;
    int RequiredDriverLevel = 0;
};

struct MissionTemplate {
    std::string Id;
    std::string Function; ///< A mission function name, e.g. "Races".
    int PointsReward = 0; ///< Daily points.
    int Value = 1;        ///< Target.
};

// Named apart from the game's title parameters: the game links the server into the same program.
struct ServerTitleParameters {
    int XPPerLevel = 1000;
    float XPPerMillisecond = 0.1f;
    float PremiumUpgradeCostPerMinute = 1;
    int PremiumUpgradeMinimumMinutesRemaining = 60;
    int DailyPointsTargetThreshold = 100;
    int TrackUnlockCurrencyCostCap = 0;
    int TrackCurrencyPerThresholdReward = 0;
    int TicketsPerThresholdReward = 0;
    std::string BenchmarkId;
    int TicketRefreshDuration = 600;    ///< Seconds per ticket.
    int TicketRefreshDurationVIP = 300; ///< Seconds per ticket with VIP.
    int TicketCurrencyCap = 5;
    int TicketCurrencyCapVIP = 10;
    std::string WorldRecordFallbackName = "Gridmark Series";
};

struct TitleRules {
    ServerTitleParameters Parameters;
    tsl::ordered_map<std::string, TrackRules> Tracks;
    tsl::ordered_map<std::string, TierRules> Tiers;
    tsl::ordered_map<std::string, MissionTemplate> Missions;
    std::string ServerBuildVersion;
    std::string ServerBuildRegion;
    /// Every title-data key with its value as JSON text, in file order.
    tsl::ordered_map<std::string, std::string> RawData;

    const TrackRules* FindTrack(const std::string& id) const {
        auto it = Tracks.find(id);
        return it == Tracks.end() ? nullptr : &it->second;
    }
    const TierRules* FindTier(const std::string& id) const {
        auto it = Tiers.find(id);
        return it == Tiers.end() ? nullptr : &it->second;
    }
    /// Driver level of an experience total; 1 when XPPerLevel is not positive.
    int LevelForPoints(int points) const {
        if (Parameters.XPPerLevel <= 0) return 1;
        return (points < 0 ? 0 : points) / Parameters.XPPerLevel + 1;
    }
};

} // namespace Tandor
