/// The rules of the cloud functions, as plain functions over one player's state, the title's
/// rules and the current time. Nothing here touches HTTP or SQL.
#pragma once

#include "server/PlayerState.h"
#include "server/ServerSettings.h"
#include "server/TitleRules.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tandor {

struct RuleContext {
    const TitleRules& Title;
    const ServerSettings& Settings;
    std::int64_t NowMs;
};

namespace PlayerRules {

enum class HeartbeatVerdict { Valid = 1, DeviceError = 2, VersionError = 3 };

struct HeartbeatOutcome {
    HeartbeatVerdict Verdict = HeartbeatVerdict::Valid;
    std::int64_t ExpireMs = 0;
};

struct EnterRaceArgs {
    std::string RaceType;
    std::string TrackId;
    std::string CustomGhostId;
    std::string VehicleId;
    std::string DeviceHash;
    std::string NewEntryId; ///< Used when a new entry is opened.
};

struct ExitRaceOutcome {
    std::vector<std::pair<std::string, int>> Rewards;
};

struct MissionChoice {
    std::string MissionId;
    std::string TrackId;
    int VIPLevel = 0;
};

struct ClaimOutcome {
    bool Valid = false;
    std::vector<std::pair<std::string, int>> Rewards; ///< Only the grants of a full daily-points bar.
};

VipLevel Vip(const PlayerState& player, std::int64_t nowMs);
int Level(const PlayerState& player, const TitleRules& title);
int TicketCap(const PlayerState& player, const RuleContext& ctx);
int TicketPeriodMs(const PlayerState& player, const RuleContext& ctx);
/// −1 none, else the best medal index the time reaches within the qualifying time.
int MedalFor(const TrackRules& track, int time);
int MedalXP(const TrackRules& track, int medal);
/// A free track whose tier the player's level has reached, or a track the player unlocked.
bool IsTrackOpen(const PlayerState& player, const RuleContext& ctx, const TrackRules& track);
/// Track time of a leaderboard value: −1 for none.
int TimeFromStatistic(int value);

/// Full tickets, premium currency, a Basic pass and an experience statistic.
void InitNewAccount(PlayerState& player, const RuleContext& ctx, const std::string& passInstanceId);

HeartbeatOutcome Heartbeat(PlayerState& player, const RuleContext& ctx, const std::string& deviceHash,
                           int clientVersion);
bool ReleaseHeartbeat(PlayerState& player, const RuleContext& ctx, const std::string& deviceHash);
bool UnlockTrack(PlayerState& player, const RuleContext& ctx, const std::string& trackId);
bool EnterRace(PlayerState& player, const RuleContext& ctx, const EnterRaceArgs& args);
ExitRaceOutcome ExitRace(PlayerState& player, const RuleContext& ctx, const std::string& raceType,
                         const std::string& trackId, int finishTime, const std::string& deviceHash);
bool RollbackTrackTimes(PlayerState& player, const RuleContext& ctx,
                        const std::vector<std::string>& trackIds);
bool SelectMissions(PlayerState& player, const RuleContext& ctx, const std::vector<MissionChoice>& missions);
ClaimOutcome ClaimMissionReward(PlayerState& player, const RuleContext& ctx,
                                const std::vector<std::string>& ids);
void EvaluateCurrency(PlayerState& player, const RuleContext& ctx);
bool UpgradeVIP(PlayerState& player, const RuleContext& ctx);
void UpdateDisplayName(PlayerState& player, bool requiresModeration);
bool NotifyGhostUpload(PlayerState& player, const RuleContext& ctx, const std::string& trackId,
                       int finishTime);
/// A verified upload of the given time: the track statistic keeps the better of the two.
void AcceptVerifiedTime(PlayerState& player, const std::string& trackId, int time);

/// Operator grants.
void GrantCurrency(PlayerState& player, const std::string& currency, int amount);
void GrantPass(PlayerState& player, const RuleContext& ctx, const std::string& itemId, int days,
               const std::string& newInstanceId);

} // namespace PlayerRules
} // namespace Tandor
