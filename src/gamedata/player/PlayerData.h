/// The player's server-backed data: completed tutorials, statistics, currencies, the open race
/// entry, the daily missions, VIP subscriptions, ticket recharge and track results. The backend
/// fills it through its bindings and only the tutorial flags are written back; every other change
/// is made by a server function (the operations below), whose effect arrives with the next refresh.
/// After each refresh it derives the experience total, the ghost status of each track result and
/// the VIP level; the database resolver derives the rest.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "framework/data/Database.h"
#include "gamedata/Globals.h"
#include "gamedata/player/CloudResults.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class RaceConfig;

/// The server clock of the application: every time comparison of the game data uses it.
Engine::DateTime ServerTimeNow();
/// A UTC date-time text of the backend, or the minimum date when it is empty or malformed.
Engine::DateTime ParseUtc(const std::string& text);

class PlayerData : public Vantle::Database {
public:
    enum class Tutorials {
        FTUE_Introduction = 0,
        FTUE_DriverLevel = 1,
        FTUE_Tickets = 2,
        FTUE_DailyMissions = 3
    };
    static constexpr int TutorialCount = 4;
    /// The name a tutorial flag is stored under; empty for a value outside the enumeration.
    static std::string TutorialName(Tutorials tutorial);

    struct Currency {
        int Balance = 0;
        int Max = 0;
        /// Filled from `RechargeTime` on reading; the resolver sets it from the ticket data.
        Engine::DateTime NextRechargeTime;
        std::string RechargeTime; ///< The backend's text of the next recharge, when it has one.

        void OnAfterDeserialize() { NextRechargeTime = ParseUtc(RechargeTime); }
        static void Describe(Engine::FieldTable<Currency>& fields);
    };

    /// A daily mission as the server stores it.
    struct Mission {
        std::string MissionId; ///< The template id in title data.
        std::string TrackId;   ///< Empty for missions without a track.
        bool Claimed = false;
        VIPLevels VIPLevel = VIPLevels::None; ///< The level the mission needs.
        static void Describe(Engine::FieldTable<Mission>& fields);
    };

    struct MissionCollection {
        std::string UTCExpireTime;
        Engine::OrderedMap<std::string, Mission> Missions; ///< Unique mission id → mission.
        Engine::DateTime ExpireTime; ///< Derived after a refresh; the minimum date until then.

        Engine::TimeSpan TimeRemaining() const;
        bool HasExpired() const { return TimeRemaining().Ticks <= 0; }
        static void Describe(Engine::FieldTable<MissionCollection>& fields);
    };

    struct VIPSubscriptionItem {
        Engine::DateTime Expiration;
        Engine::DateTime PurchaseDate;
        std::string ItemId;
        /// When a Basic pass was upgraded: the UTC end of the upgrade; empty otherwise.
        std::string UpgradeExpirationUTC;
        /// The backend's texts of the two dates, read into the dates above.
        std::string ExpirationUTC;
        std::string PurchaseDateUTC;

        Engine::TimeSpan TimeRemaining() const;
        bool HasExpired() const { return TimeRemaining().Ticks <= 0; }
        void OnAfterDeserialize();
        static void Describe(Engine::FieldTable<VIPSubscriptionItem>& fields);
    };

    struct RegionResult {
        std::array<int, 3> MedalTally{}; ///< Bronze, silver, gold.
    };

    /// Per track of a tier, in the tier's order; −1 where there is nothing.
    struct TierResult {
        std::vector<Medal> Medals;
        std::vector<int> SkillRatings;
    };

    struct TrackResult {
        Tandor::Medal Medal = Tandor::Medal::None;
        int Time = -1; ///< ms; −1 none.
        int XPEarnedFromRaceTime = 0;
        int XPEarnedFromMedals = 0;
        std::string DeviceId; ///< The device that set the time.
        bool Unlocked = false;

        // Derived.
        std::string TrackId;
        std::string TierId;
        int VerifiedTime = -1; ///< ms from the leaderboard statistic; −1 none.
        int SkillRating = -1;  ///< 0 to 100; −1 none.
        GhostStatus Status = GhostStatus::None;

        static void Describe(Engine::FieldTable<TrackResult>& fields);
    };

    // Held in a std::optional member of this class, so its constructor is written out: while a
    // class is still being defined, clang cannot tell that a nested class with default member
    // initialisers is default-constructible, remembers that answer and refuses optional's emplace().
    struct RaceEntry {
        static constexpr double RaceResumePeriod = 30.0; ///< Seconds before the close that end resuming.

        RaceEntry() {} // not "= default": see above

        std::string Id;
        std::string RaceType;
        std::string TrackId;
        std::string VehicleId;
        std::string CustomGhostId;
        std::string UTCCloseTime;
        std::string UTCSessionEndTime;
        float TicketDuration = 0; ///< Seconds.
        std::string DeviceId;

        // Derived after a refresh.
        Engine::DateTime CloseTime;
        Engine::DateTime SessionEndTime;
        Engine::DateTime ResumeWindowEndTime;

        Engine::TimeSpan TicketTimeRemaining() const;
        Engine::TimeSpan SessionTimeRemaining() const;
        Engine::TimeSpan ResumeWindowTimeRemaining() const;
        bool IsOpen() const { return TicketTimeRemaining().Ticks > 0; }
        bool IsValidEntry(const std::string& raceType, const std::string& trackId,
                          const std::string& deviceId) const;
        bool CanResume() const;

        static void Describe(Engine::FieldTable<RaceEntry>& fields);
    };

    // Filled by the bindings.
    Engine::OrderedMap<std::string, bool> CompletedTutorials;
    Engine::OrderedMap<std::string, int> Statistics;
    Engine::OrderedMap<std::string, Currency> Currencies;
    std::optional<RaceEntry> ActiveRaceEntry;
    std::optional<MissionCollection> DailyMissions;
    Engine::OrderedMap<std::string, VIPSubscriptionItem> VIPSubscriptions;
    std::string NextTicketCurrencyUTC; ///< Empty when no recharge is due.
    int TrackUnlockLifetimeSpend = 0;  ///< Track currency spent on unlocks so far.
    Engine::OrderedMap<std::string, TrackResult> TrackResults;

    // Derived on the client.
    Engine::OrderedMap<std::string, RegionResult> RegionResults;
    Engine::OrderedMap<std::string, TierResult> TierResults;
    int Level = 1;
    int Points = 0; ///< Experience.
    std::array<int, 3> MedalTally{};
    Reward CurrentDailyMissionReward;
    float AverageSkillRating = 0;
    VIPLevels VIPLevel = VIPLevels::None;
    std::optional<VIPSubscriptionItem> ActiveVIP;

    bool IsVIP() const { return VIPLevel > VIPLevels::None; }
    int GetStatistic(const std::string& name) const;
    /// The track's verified time in ms; −1 when none.
    int GetTrackTimeStatistic(const std::string& trackId) const;
    const TrackResult* TryGetTrackResult(const std::string& trackId) const;
    TrackResult* TryGetTrackResult(const std::string& trackId);
    int GetTrackFinishTime(const std::string& trackId) const;
    GhostStatus GetTrackGhostStatus(const std::string& trackId) const;
    int GetCurrencyBalance(const std::string& currencyId) const;
    const Currency* GetCurrency(const std::string& currencyId) const;
    /// The player holds enough track currency to have unlocked everything.
    bool CanUnlockAllTracks(int trackUnlockCurrencyCostCap) const;
    bool HasAnyMissingTrackResults() const;
    void GetTrackResultGhostStatus(int& local, int& missing, int& otherDevice) const;
    bool HasCompletedTutorial(Tutorials tutorial) const;
    /// Sets the flag locally; the caller queues the write through the database resolver.
    void CompleteTutorial(Tutorials tutorial);

    // Server functions. None changes local data: the caller refreshes the bindings named in each.
    using BoolCompletion = std::function<void(std::optional<BoolResult>)>;
    using SuccessCompletion = std::function<void(bool)>;

    /// Refresh "UserReadOnlyData-Tracks" and "VirtualCurrency" after a valid answer.
    void UnlockTrack(const std::string& trackId, BoolCompletion onComplete);
    /// `raceResume` goes out under its own lower-case key. Refresh the race entry, currencies and
    /// tickets after a valid answer.
    void EnterRace(const RaceConfig& raceConfig, bool raceResume, const std::string& deviceId,
                   BoolCompletion onComplete);
    /// `raceFinishTime` in ms, −1 without a session.
    void ExitRace(const std::string& raceType, const std::string& trackId, int raceFinishTime,
                  const std::string& deviceId, std::function<void(std::optional<RewardResult>)> onComplete);
    void RollbackCampaignTrackTimes(const std::vector<std::string>& trackIds, SuccessCompletion onComplete);
    void ClaimMissionReward(const std::vector<std::string>& missionIds,
                            std::function<void(std::optional<MissionClaimResult>)> onComplete);
    void SelectMissions(const std::vector<MissionData>& missions, SuccessCompletion onComplete);
    void EvaluateCurrency(BoolCompletion onComplete);
    void UpgradeVIP(BoolCompletion onComplete);
    void UpdateDisplayName(bool moderation, SuccessCompletion onComplete);

    /// The derivations that follow every applied refresh; public so tests and tools can run them.
    void DeriveAfterRefresh();

    static void Describe(Engine::FieldTable<PlayerData>& fields);

protected:
    void OnRefreshed() override { DeriveAfterRefresh(); }
};

} // namespace Tandor
