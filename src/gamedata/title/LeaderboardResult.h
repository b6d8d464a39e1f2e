/// One processed row of a leaderboard: the name to show, the driver level, and the medals and
/// skill ratings that the row's track statistics earn against the title data.
#pragma once

#include "gamedata/player/PlayerData.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Tandor {

class TitleData;

/// What a leaderboard row brings from the backend: the entry and the player's profile.
struct LeaderboardEntry {
    std::string Id; ///< Player id.
    std::string DisplayName;
    int Position = 0; ///< Zero-based rank.
    int StatValue = 0;
    std::vector<std::string> ProfileTags;
    std::vector<std::pair<std::string, int>> ProfileStatistics; ///< Statistic name → value.
};

class LeaderboardResult {
public:
    static constexpr const char* SafeNameFormat = "Player-{0}";
    /// What stands for a hidden or missing name: "Player-" and the first five letters of the id.
    static std::string PlaceholderName(const std::string& playerId);

    /// `displayName` overrides the backend's name when not empty (the player's own row).
    LeaderboardResult(LeaderboardEntry entry, const std::string& displayName, bool isFriend);

    std::string DisplayNameSafe;
    int Score = 0; ///< Zero-based driver level; screens show Score + 1.
    float AverageSkillRating = 0;
    std::array<int, 3> MedalTally{};
    Engine::OrderedMap<std::string, PlayerData::TierResult> TierResults;
    bool Processed = false;
    bool IsExpanded = false;

    const LeaderboardEntry& Entry() const { return mEntry; }
    const std::string& Id() const { return mEntry.Id; }
    const std::string& DisplayName() const { return mEntry.DisplayName; }
    int Position() const { return mEntry.Position; }
    int StatValue() const { return mEntry.StatValue; }

    void ProcessResults(const TitleData& titleData);
    PlayerData::TierResult& GetOrCreateTierResult(const std::string& tierId, int tracksCount);

private:
    LeaderboardEntry mEntry;
};

} // namespace Tandor
