/// Chooses the day's missions and counts their progress. The choice draws one of the title's
/// spreads of points values, fills every slot with a template of the slot's value (and a track for
/// the kinds that need one), and backtracks until no two slots ask for the same thing; the list
/// goes to the server, which stores it. Progress is counted from the menu state's day summaries.
#pragma once

#include "gamedata/missions/Mission.h"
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
    using FunctionType = MissionFunction;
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
