/// The title-wide data: tuning, daily-mission templates, extra strings per language, the regions,
/// tiers and tracks of the campaign with their medal times and costs, the skill-rating tables, the
/// legend ghosts, the device performance table and the ghost upload servers' build. After each
/// refresh it links its records (ids, indexes, image paths, tier and track lists) and gives every
/// track without a legend ghost a fallback one; the database resolver adds the localised names.
/// It also holds the rules that turn experience into levels and times into ratings.
#pragma once

#include "engine/core/OrderedMap.h"
#include "framework/data/Database.h"
#include "gamedata/Globals.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class TitleData : public Vantle::Database {
public:
    struct TitleParameters {
        int XPPerLevel = 1000;
        float XPPerMillisecond = 0.1f;
        float PremiumUpgradeCostPerMinute = 0;
        int PremiumUpgradeMinimumMinutesRemaining = 0;
        int MaxDisplayedLevel = 0;
        int DailyPointsTargetThreshold = 0;
        int TrackUnlockCurrencyCostCap = 0; ///< Track currency that unlocks every track.
        int TrackCurrencyPerThresholdReward = 0;
        int TicketsPerThresholdReward = 0;
        std::vector<int> MissionSpread_01;
        std::vector<int> MissionSpread_02;
        std::vector<int> MissionSpread_03;
        std::vector<int> MissionSpreadVIP_01;
        std::vector<int> MissionSpreadVIP_02;
        std::string BenchmarkId;            ///< The player whose runs are the legend ghosts.
        int TicketRefreshDuration = 600;    ///< Seconds per ticket.
        int TicketRefreshDurationVIP = 300; ///< Seconds per ticket with VIP.
        int TicketCurrencyCap = 5;
        int TicketCurrencyCapVIP = 10;
        int TierDatabaseVersion = 0;
        int MissionSpreadCount = 3;
        int MissionSpreadVIPCount = 2;

        const std::vector<int>& GetMissionSpread(int index) const;
        const std::vector<int>& GetMissionSpreadVIP(int index) const;

        static void Describe(Engine::FieldTable<TitleParameters>& fields);
    };

    /// A daily-mission template.
    struct Mission {
        std::string TitleStringId;
        std::string ShortTitleDescriptionId;
        std::string DescriptionStringId;
        std::string ProgressStringId;
        std::string Function; ///< A mission function name.
        std::string ImageId;
        int PointsReward = 0; ///< Daily points.
        int Value = 1;        ///< The target.
        // Derived.
        std::string ImagePath;
        std::string MissionId;
        static void Describe(Engine::FieldTable<Mission>& fields);
    };

    struct Region {
        std::string NameStringId;
        std::string VehicleId; ///< The car raced in the region.
        // Derived.
        int Index = -1;
        std::string Id;
        std::vector<std::string> Tiers;
        static void Describe(Engine::FieldTable<Region>& fields);
    };

    struct Tier {
        std::string RegionId;
        std::string NameStringId;
        std::string IconImageId;
        std::string BackgroundImageId;
        std::string RewardImageId;
        int RequiredDriverLevel = 0;
        // Derived.
        int Index = -1;
        std::string Id;
        std::vector<std::string> Tracks;
        std::string IconImagePath;
        std::string BackgroundImagePath;
        std::string RewardImagePath;
        std::string FullName;
        static void Describe(Engine::FieldTable<Tier>& fields);
    };

    struct Track {
        std::string RegionId;
        std::string TierId;
        std::string SceneName;
        std::string ImageId;
        int UnlockCurrencyCost = 0;  ///< 0 is a free track.
        int QualifyingTime = 0;      ///< ms; a time must be at most this to count for medals.
        std::vector<int> MedalTimes; ///< ms: bronze, silver, gold.
        std::vector<int> XPReward;   ///< Experience of each medal, in the order of MedalTimes.
        // Derived.
        int Index = -1;
        std::string Id;
        std::string FullName;
        std::string LegendName;
        int LegendTime = -1;
        std::string ImagePath;

        /// The medal a time earns against the medal times; qualifying is not checked here.
        Tandor::Medal MedalForTime(int time) const;
        static void Describe(Engine::FieldTable<Track>& fields);
    };

    struct GhostMetadata {
        std::string Id; ///< The player whose ghost it is.
        std::string Name;
        std::string RaceType;
        int Time = 0;        ///< ms.
        std::string TrackId; ///< Derived.
        bool IsFallback = false;
        static void Describe(Engine::FieldTable<GhostMetadata>& fields);
    };

    struct TierRewardLevel {
        int TierIndex = -1;
        std::string Sprite;        ///< The tier's reward image path.
        std::string LocalisedText; ///< The tier's full name.
    };

    std::string ServerBuildVersion;
    std::string ServerBuildRegion;
    TitleParameters Parameters;
    Engine::OrderedMap<std::string, Mission> Missions;
    Engine::OrderedMap<std::string, Engine::OrderedMap<std::string, std::string>> LocalisationStrings;
    Engine::OrderedMap<std::string, Region> Regions;
    Engine::OrderedMap<std::string, Tier> Tiers;
    Engine::OrderedMap<std::string, Track> Tracks;
    Engine::OrderedMap<std::string, std::vector<int>> TrackSkillRatings;
    Engine::OrderedMap<std::string, GhostMetadata> TrackLegendGhosts;
    Engine::OrderedMap<std::string, int> DeviceTiering;
    std::map<int, TierRewardLevel> TierRewardLevels; ///< Derived: driver level → the tier it opens.
    std::string WorldRecordFallbackName = "Gridmark Series";

    int TotalTracks() const { return static_cast<int>(Tracks.size()); }
    const GhostMetadata* GetTrackLegendGhost(const std::string& trackId) const;
    const Track* FindTrack(const std::string& id) const;
    const Tier* FindTier(const std::string& id) const;
    const Region* FindRegion(const std::string& id) const;
    /// The track's rating table, or null.
    const std::vector<int>* FindSkillRatings(const std::string& trackId) const;

    /// Driver level of an experience total: from 1; 1 when `XPPerLevel` is 0.
    int LevelForPoints(int points) const;
    /// The experience at which a level starts.
    int PointsForLevel(int level) const;
    /// 0 to 100 in whole steps; 0 when there are fewer than two ranks.
    float CalculateLeagueRating(int currentRank, int maximumRank) const;
    /// 100 for a time at or below the table's first (legend) entry, down to 1; −1 for no time,
    /// a table of other than 100 entries, or a time slower than the whole table.
    static int CalculateTrackSkillRating(const std::vector<int>& trackSkillRatings, int time);

    /// The links made after every applied refresh; public so tests and tools can run them.
    void DeriveAfterRefresh();

    static void Describe(Engine::FieldTable<TitleData>& fields);

protected:
    void OnRefreshed() override { DeriveAfterRefresh(); }
};

/// A mean of skill ratings floored to a multiple of 0.1, in single precision as the game shows it.
float FloorRatingAverage(int sum, int count);

} // namespace Tandor
