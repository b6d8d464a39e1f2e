/// The player's local state on this device: per-day race statistics (what daily-mission progress
/// counts), the running campaign race session, what the player has been shown of the missions, the
/// tutorial's race session, the touch layouts, the challenge selection and a few preferences. Its
/// public fields are stored in the file "{player id}-MenuState"; the rest is rebuilt after loading.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "framework/data/Serializable.h"
#include "gamedata/Globals.h"
#include "gamedata/missions/MissionFactory.h"
#include "race/hub/RaceTimings.h"
#include "race/touch/UserTouchInputControlScheme.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

/// The race timings as the menu state stores them with a race session.
void DescribeFields(Engine::FieldTable<RaceTimings>& fields);

class MenuState : public Vantle::Serializable {
public:
    struct EventSummary {
        int MetersTravelled = 0;
        int Starts = 0;
        int Finishes = 0;
        int CleanFinishes = 0;
        int BestTime = -1; ///< ms.
        Tandor::Medal Medal = Tandor::Medal::None;
        static void Describe(Engine::FieldTable<EventSummary>& fields);
    };

    struct DailySummary {
        int MetersTravelled = 0;
        int Starts = 0;
        int Finishes = 0;
        int CleanFinishes = 0;
        int GoldMedals = 0;
        int SilverMedals = 0;
        int BronzeMedals = 0;
        Engine::OrderedMap<std::string, EventSummary> EventSummaries; ///< Track id → summary.
        Engine::DateTime ValidThroughDate;
        std::string ValidThroughDateUTC; ///< The stored form of the date.

        EventSummary& GetOrCreateEventSummaryForTrack(const std::string& trackId);
        const EventSummary* GetEventSummaryForTrack(const std::string& trackId) const;
        void OnBeforeSerialize();
        void OnAfterDeserialize();
        static void Describe(Engine::FieldTable<DailySummary>& fields);
    };

    // The campaign and tutorial sessions below are held in std::optional members of this class. Their
    // constructors are written out: while a class is still being defined, clang cannot tell that a nested
    // class with default member initialisers is default-constructible, and it remembers that answer, so
    // optional's emplace() would be refused. A constructor of our own answers the question at once.
    struct CampaignRaceSession {
        CampaignRaceSession() {} // not "= default": see above
        EventSummary RaceSummary;
        Engine::DateTime SessionExpireValidDate;
        std::string SessionExpireValidDateUTC; ///< The stored form of the date.
        Tandor::RaceTimings RaceTimings;       ///< Each race's frame timings added up.
        std::string TrackId;
        int SessionStartPersonalBest = -1;
        int SessionPersonalBest = -1;
        int PreviousPersonalBest = -1;
        int PersonalBest = -1;
        int LastFinishTime = -1;
        bool NewMissions = false; ///< New daily missions arrived during the session.
        bool WasPBRun = false;    ///< The last run set a personal best.

        void OnBeforeSerialize();
        void OnAfterDeserialize();
        static void Describe(Engine::FieldTable<CampaignRaceSession>& fields);
    };

    struct ChallengesState {
        std::string SelectedRegion = "usa";
        std::string SelectedTier;
        std::string SelectedTrack;
        bool PendingTierUnlock = false;
        void Reset() { *this = ChallengesState(); }
    };

    struct FTUERaceSession {
        FTUERaceSession() {} // not "= default": see above
        int LastFinishTime = -1;
        int LastFinishTimeDelta = -1;
        int LastWallCollisions = 0;
        int LastDriftZones = 0;
        float LastLargestDriftAngle = 0;
        float LastLargestSteerDeceleration = 0;
        int LastDriftTooEarlyZones = 0;
        int LastDriftTooLateZones = 0;
        int LastDriftCollisionZones = 0;
        int CurrentEventIndex = 0;
        int EventFails = 0;
        bool CompletedLastEvent = false;
        std::array<bool, 3> SeenEventIntro{};
        bool SeenGameIntro = false;
        bool SeenControlsIntro = false;
        bool SeenRestartTutorial = false;
    };

    struct MissionSaveState {
        bool New = true;
        int SeenValue = 0;
        int SeenRaceValue = 0;
        static void Describe(Engine::FieldTable<MissionSaveState>& fields);
    };

    // Stored.
    Engine::OrderedMap<std::string, DailySummary> DailySummaries; ///< Key: "dd-MM-yy" of the day.
    std::optional<CampaignRaceSession> ActiveRaceSession;
    int GhostPlaybackOffsetMillis = 0;
    bool HasSetPreferredUnits = false;
    UnitSystem Units = UnitSystem::Metric;
    bool ShowTrackSkillRating = false;
    int FTUECurrentEventIndex = 0; ///< The tutorial event to run next; 0 is the introduction.
    /// −1 the custom layout; otherwise a preset's index. A new account starts on the first preset,
    /// the race screen's own layout.
    int ActiveControlSchemeIndex = 0;
    bool CustomControlsAutoAccelerate = true;
    bool DefaultControlsAutoAccelerate = true;
    std::vector<float> CustomControlSchemeRaw;        ///< 16 floats when set.
    std::vector<float> DefaultControlSchemeRaw;       ///< 16 floats when set.
    Engine::OrderedMap<std::string, bool> SeenEvents; ///< Tier ids already shown as newly opened.
    Engine::OrderedMap<std::string, MissionSaveState> MissionStates;

    // Rebuilt at run time.
    std::string MenuReturnControllerId;
    ChallengesState ChallengesMenuState;
    Engine::OrderedMap<std::string, MissionFactory::Mission> DailyMissions; ///< Unique mission id → mission.
    std::optional<FTUERaceSession> ActiveFTUESession;
    std::optional<UserTouchInputControlScheme> CustomControlScheme;
    std::optional<UserTouchInputControlScheme> DefaultControlScheme;
    int UnseenXP = 0; ///< Experience won but not yet shown after a race.

    /// The file name of a player's menu state.
    static std::string FileNameFor(const std::string& playerId);
    static constexpr const char* DayKeyFormat = "dd-MM-yy";
    /// The key of a day's summary, as `DayKeyFormat` gives it.
    static std::string DayKey(Engine::DateTime date);

    /// `sessionStartBest` in ms or −1; `ticketExpireDate` the race entry's session end.
    void StartRaceSession(const std::string& trackId, int sessionStartBest,
                          Engine::DateTime ticketExpireDate);
    /// One run; `finishTime` −1 for a run not finished.
    void UpdateRaceSummary(float metersTravelled, int collisionCount, int finishTime);
    /// `medalTimes` bronze, silver, gold in ms.
    void EndRaceSession(const std::vector<int>& medalTimes, int qualifyingTime);

    DailySummary& GetOrCreateDailySummary(Engine::DateTime date);
    const DailySummary* GetDailySummary(Engine::DateTime date) const;

    void UpdateDailyMissionProgress();
    void SetAllMissionsSeen();
    void SetNewMissionsSeen();
    bool AnyMissionClaimable() const;
    bool AnyMissionNew() const;
    bool HasUnseenMissionProgress() const;

    const std::optional<UserTouchInputControlScheme>& ActiveControlScheme() const {
        return ActiveControlSchemeIndex == -1 ? CustomControlScheme : DefaultControlScheme;
    }

    static void Describe(Engine::FieldTable<MenuState>& fields);

protected:
    void OnBeforeSerialize() override;
    void OnDeserialized() override;
};

} // namespace Tandor
