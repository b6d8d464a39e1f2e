/// The view record of one daily mission, kept in the menu state by its unique id: what the server
/// chose, its texts in the current language, its progress and what the player has been shown.
#pragma once

#include "engine/core/DateTime.h"
#include "gamedata/Globals.h"

#include <string>

namespace Tandor {

/// The kinds of daily mission; title data names them.
enum class MissionFunction {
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
    MissionFunction Function = MissionFunction::SpecificEvent;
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

} // namespace Tandor
