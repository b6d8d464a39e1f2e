/// Chooses the day's missions and counts their progress. The choice draws one of the title's
/// spreads of points values, fills every slot with a template of the slot's value (and a track for
/// the kinds that need one), and backtracks until no two slots ask for the same thing; the list
/// goes to the server, which stores it. Progress is counted from the menu state's day summaries.
#pragma once

#include "engine/core/DateTime.h"
#include "gamedata/Globals.h"
#include "gamedata/player/CloudResults.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class MenuState;
class PlayerData;
class TitleData;

class MissionFactory {
public:
    /// The kinds of daily mission; title data names them.
    enum class FunctionType {
        SpecificEvent = 0,
        Races = 1,
        CleanRaces = 2,
        Kilometers = 3,
        EventEasyMedGoldMedal = 4,
        EventHardSilverMedal = 5,
        EventExpertBronzeMedal = 6,
        MedalsBronze = 7,
        MedalsSilver = 8,
        MedalsGold = 9,
    };

    /// The view record of one daily mission, kept in the menu state by its unique id: what the
    /// server chose, its texts in the current language, its progress and what the player has seen.
    struct Mission {
        bool New = true;       ///< Not yet shown.
        int SeenValue = 0;     ///< Progress last shown on the missions screen.
        int SeenRaceValue = 0; ///< Progress last shown during a race.
        std::string MissionId;
        std::string TrackId;
        std::string UniqueId;
        std::string MissionText;
        std::string ProgressText;
        std::string ShortMissionText;
        FunctionType Function = FunctionType::SpecificEvent;
        int CurrentValue = 0;
        int TargetValue = 1;
        bool Claimed = false;
        bool Claiming = false; ///< A claim is on its way.
        bool Locked = false;   ///< The player's VIP level is too low.
        VIPLevels VIPLevel = VIPLevels::None;
        int RewardValue = 0;        ///< Daily points.
        Engine::DateTime ValidDate; ///< The expiry of the mission's collection.

        bool Complete() const { return CurrentValue >= TargetValue; }
        /// Claimable first, then in progress, then locked, then claimed; higher VIP levels first
        /// within each group. Negative when this one comes first.
        int CompareTo(const Mission& other) const;
    };
    using MissionData = Tandor::MissionData;
    /// A uniform integer in [0, n); n is at least 1.
    using RandomRange = std::function<int(int n)>;

    /// The default draws from the engine's random source.
    explicit MissionFactory(RandomRange random = {});

    /// A full list, or nullopt after logging "Failed to generate a full list of missions".
    std::optional<std::vector<MissionData>> SelectMissions(const TitleData& titleData,
                                                           const PlayerData& playerData);

    /// The mission's progress from its day's summary, at most its target.
    static int GetValueForMissionId(const MenuState& menuState, const Mission& mission);
    /// The same with the open race session's runs added.
    static int GetRaceValueForMissionId(const MenuState& menuState, const Mission& mission);

    static bool IsEventMission(FunctionType function);
    static bool IsEventMission(const std::string& functionName);
    /// Nullopt for a name that is not exactly a function's.
    static std::optional<FunctionType> TryFunctionTypeFromString(const std::string& name);
    /// Throws std::invalid_argument for an unknown name.
    static FunctionType FunctionTypeFromString(const std::string& name);
    static const char* FunctionTypeName(FunctionType function);

private:
    struct Selection;
    bool Fill(Selection& selection, size_t slot, int allowedDuplicates);
    std::string RandomTrack(const Selection& selection, FunctionType function);

    RandomRange mRandom;
};

} // namespace Tandor
