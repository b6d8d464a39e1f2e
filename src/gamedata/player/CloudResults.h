/// The answers of the game's server functions, read from their JSON results, and the mission slot
/// that the mission choice sends.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/fields/FieldTable.h"
#include "gamedata/Globals.h"

#include <string>
#include <vector>

namespace Tandor {

struct BoolResult {
    bool IsValid = false;
    static void Describe(Engine::FieldTable<BoolResult>& fields) {
        fields.Add("IsValid", &BoolResult::IsValid);
    }
};

struct RewardResult {
    bool IsValid = false;
    Engine::OrderedMap<std::string, int> Rewards; ///< Reward id → amount; "XP" carries experience.
    static void Describe(Engine::FieldTable<RewardResult>& fields) {
        fields.Add("IsValid", &RewardResult::IsValid);
        fields.Add("Rewards", &RewardResult::Rewards);
    }
};

struct MissionClaimResult {
    bool IsValid = false;
    std::vector<Reward> Rewards;
    static void Describe(Engine::FieldTable<MissionClaimResult>& fields) {
        fields.Add("IsValid", &MissionClaimResult::IsValid);
        fields.Add("Rewards", &MissionClaimResult::Rewards);
    }
};

/// One slot of a daily-mission choice: while the factory fills it, and as it is sent.
struct MissionData {
    std::string MissionId; ///< Template id.
    std::string TrackId;
    int VIPLevel = 0; ///< 0, 1 or 2.
    int PointsReward = 0;
    std::string Function; ///< A mission function name; empty until filled.

    void SetFromMission(const std::string& missionId, const std::string& function, int points,
                        bool setPoints) {
        MissionId = missionId;
        Function = function;
        if (setPoints) PointsReward = points;
    }
    void Clear(bool clearPoints) {
        MissionId.clear();
        TrackId.clear();
        Function.clear();
        if (clearPoints) PointsReward = 0;
    }
    /// 0 when both ask for the same kind (and, for an event mission, the same track); otherwise
    /// ordered by function, then by track.
    int CompareTo(const MissionData& other) const;

    static void Describe(Engine::FieldTable<MissionData>& fields) {
        fields.Add("MissionId", &MissionData::MissionId);
        fields.Add("TrackId", &MissionData::TrackId);
        fields.Add("VIPLevel", &MissionData::VIPLevel);
        fields.Add("PointsReward", &MissionData::PointsReward);
        fields.Add("Function", &MissionData::Function);
    }
};

} // namespace Tandor
