/*
 * Turns refreshed title and player data into the values the game shows, and keeps daily missions,
 * tickets and VIP state current. Initialise subscribes to both databases, derives what it can at
 * once and starts three endless tasks. Later refreshes arrive through OnDatabaseRefresh, which
 * repeats the derivations their bindings call for. The mission and currency tasks call a server
 * function, queue a refresh of what it changed and wait until that queue has drained. The three
 * "immediately" flags link the parts: raising one cuts the matching task's wait short. Shutdown
 * must come between two players, and Initialise sees to that.
 */
#include "gamedata/resolver/DatabaseResolver.h"

#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "backend/PlayFabLeaderboardManager.h"
#include "backend/PlayFabPlayerSession.h"
#include "engine/core/Log.h"
#include "framework/application/IApplication.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/missions/MissionFactory.h"
#include "gamedata/title/TitleData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tandor {

namespace {

using Names = std::optional<std::vector<std::string>>;

// No list stands for "everything may have changed", as at start-up and after a title refresh; an
// empty list matches nothing.
bool Has(const Names& names, const char* name) {
    return !names || std::find(names->begin(), names->end(), name) != names->end();
}

/// Whole seconds (truncated) from the server time to `when`, clamped to what an int holds; the
/// minimum date lies further back than 32 bits of seconds reach.
int64_t WholeSecondsUntil(Engine::DateTime when) {
    // Negative once `when` has passed. The division truncates toward zero, so 0.9 seconds ahead
    // and 0.9 seconds ago both give 0.
    return (when - ServerTimeNow()).Ticks / Engine::TimeSpan::TicksPerSecond;
}

// Negative seconds are allowed and give a time already past, which the waiting tasks treat as due.
// A result beyond either end of the date range becomes that end.
Engine::DateTime AfterSeconds(int64_t seconds) {
    Engine::DateTime now = ServerTimeNow();
    int64_t ticks = now.Ticks;
    int64_t span = seconds * Engine::TimeSpan::TicksPerSecond;
    if (seconds > (Engine::DateTime::MaxTicks - ticks) / Engine::TimeSpan::TicksPerSecond)
        return Engine::DateTime::MaxValue();
    if (ticks + span < 0) return Engine::DateTime::MinValue();
    return Engine::DateTime(ticks + span);
}

} // namespace

DatabaseResolver::DatabaseResolver() : mMissionFactory(std::make_unique<MissionFactory>()) {}

// The tasks and their wait conditions hold `this`, so they must be stopped before the members go.
DatabaseResolver::~DatabaseResolver() {
    Shutdown();
}

void DatabaseResolver::Describe(Engine::FieldTable<DatabaseResolver>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("CloudScriptRateLimitSecondsMin", &DatabaseResolver::CloudScriptRateLimitSecondsMin);
    fields.Add("CloudScriptRateLimitSecondsMax", &DatabaseResolver::CloudScriptRateLimitSecondsMax);
    fields.Add("MissionsUpdateRateSeconds", &DatabaseResolver::MissionsUpdateRateSeconds);
    fields.Add("CurrencyUpdateRateSeconds", &DatabaseResolver::CurrencyUpdateRateSeconds);
    fields.Add("VIPUpdateRateSeconds", &DatabaseResolver::VIPUpdateRateSeconds);
    fields.Add("PlayerDataWriteRetryWaitSeconds", &DatabaseResolver::PlayerDataWriteRetryWaitSeconds);
    fields.Add("PlayerDataRefreshRetryWaitSeconds", &DatabaseResolver::PlayerDataRefreshRetryWaitSeconds);
}

// Nothing is loaded into the new object, so a resolver made this way runs with the class's default
// timings.
std::unique_ptr<DatabaseResolver> DatabaseResolver::CreateInstance(const Sources& sources) {
    auto resolver = std::make_unique<DatabaseResolver>();
    resolver->Initialise(sources);
    return resolver;
}

// Null is ignored, which keeps the factory from the constructor in place: MissionsTask uses the
// pointer without a check. A new factory takes effect at the next selection.
void DatabaseResolver::SetMissionFactory(std::unique_ptr<MissionFactory> factory) {
    if (factory) mMissionFactory = std::move(factory);
}

// May be called again for another player: the Shutdown at the top stops the old tasks and empties
// the queues before the new sources are stored.
void DatabaseResolver::Initialise(const Sources& sources) {
    Shutdown();
    mApplication = sources.Application;
    mTitle = sources.Title;
    mPlayer = sources.Player;
    mMenu = sources.Menu;
    mStrings = sources.Strings;
    mAlive = std::make_shared<bool>(true);
    mMissionsRateLimit = mCurrencyRateLimit = CloudScriptRateLimitSecondsMin;
    // Starting from false means a pass that had already expired at start-up does not count as one
    // that has just run out, so VIPTask asks for no refresh.
    mIsVIPActive = false;
    if (TitleData* title = Title()) title->Subscribe(this);
    if (PlayerData* player = Player()) player->Subscribe(this);
    // Derives from data that is already loaded, without waiting for a refresh. Title data comes
    // first because the mission texts use the track names built there.
    if (TitleData* title = Title()) {
        ResolveTitleData(*title);
        if (PlayerData* player = Player()) ResolveTitleAndPlayerData(*title, *player, std::nullopt);
    }
    // The tasks need an application to run on and both databases. Without them the resolver still
    // derives on refresh, but asks the server for nothing by itself.
    if (mApplication && Title() && Player()) {
        mMissionsTask = mApplication->StartTask(MissionsTask());
        mCurrenciesTask = mApplication->StartTask(CurrenciesTask());
        mVIPTask = mApplication->StartTask(VIPTask());
    }
}

// Runs from the destructor and at the start of Initialise, so it has to cope with a resolver that
// was never initialised. The application pointer is cleared last because stopping the tasks needs
// it.
void DatabaseResolver::Shutdown() {
    if (mAlive) *mAlive = false;
    if (mApplication)
        for (Engine::TaskHandle* task :
             {&mMissionsTask, &mCurrenciesTask, &mVIPTask, &mWriteTask, &mRefreshTask})
            if (task->IsRunning()) mApplication->StopTask(*task);
    mMissionsTask = mCurrenciesTask = mVIPTask = mWriteTask = mRefreshTask = {};
    if (TitleData* title = Title()) title->Unsubscribe(this);
    if (PlayerData* player = Player()) player->Unsubscribe(this);
    // Nothing queued for one player may reach the next.
    mPlayerDataWriteKeys.clear();
    mPlayerDataRefreshBindings.clear();
    mResolveMissionsImmediately = mResolveCurrencyImmediately = mResolveVIPImmediately = false;
    // Forgetting the seen values makes the next player's first data a fresh baseline, not a change
    // from the previous player's.
    mSeenPoints.reset();
    mSeenStatistics.reset();
    mTitle = nullptr;
    mPlayer = nullptr;
    mMenu = nullptr;
    mStrings = nullptr;
    mApplication = nullptr;
}

// A title refresh can alter prices, levels, caps and texts that player results depend on, so it
// derives everything again. A player refresh passes on the bindings it applied and repeats just
// the parts that depend on them. Nothing happens until both databases are there.
void DatabaseResolver::OnDatabaseRefresh(Vantle::Database& database) {
    TitleData* title = Title();
    PlayerData* player = Player();
    if (!title || !player) return;
    if (&database == title) {
        ResolveTitleData(*title);
        ResolveTitleAndPlayerData(*title, *player, std::nullopt);
    } else if (&database == player) {
        ResolveTitleAndPlayerData(*title, *player, player->LastAppliedBindings);
    }
}

// Without localisation data the string id itself is returned, so names built from it are still not
// empty.
std::string DatabaseResolver::Localised(const std::string& stringId) const {
    LocalisationData* strings = Strings();
    return strings ? strings->GetLocalisedText(stringId) : stringId;
}

// Derivations.

void DatabaseResolver::ResolveTitleData(TitleData& titleData) {
    // The title's own strings for the current language go in first, since the names built below
    // look their texts up there.
    if (LocalisationData* strings = Strings()) {
        auto table = titleData.LocalisationStrings.find(strings->Language());
        if (table != titleData.LocalisationStrings.end() && !table->second.empty())
            strings->AddLocalisationStrings(table->second);
    }
    // Rebuilt from nothing, so a tier dropped from title data leaves no reward level behind. When
    // two tiers require the same driver level, try_emplace keeps the first in tier order.
    titleData.TierRewardLevels.clear();
    auto regionName = [&](const std::string& regionId) {
        const TitleData::Region* region = titleData.FindRegion(regionId);
        return region ? Localised(region->NameStringId) : std::string();
    };
    for (auto it = titleData.Tiers.begin(); it != titleData.Tiers.end(); ++it) {
        TitleData::Tier& tier = it.value();
        tier.FullName = fmt::format("{0} | {1}", regionName(tier.RegionId), Localised(tier.NameStringId));
        if (tier.RequiredDriverLevel > 0)
            titleData.TierRewardLevels.try_emplace(
                tier.RequiredDriverLevel,
                TitleData::TierRewardLevel{tier.Index, tier.RewardImagePath, tier.FullName});
    }
    for (auto it = titleData.Tracks.begin(); it != titleData.Tracks.end(); ++it) {
        TitleData::Track& track = it.value();
        const TitleData::Tier* tier = titleData.FindTier(track.TierId);
        // Index counts from zero and the shown number from one, padded to two digits: index 0 in
        // tier "B" of region "A" gives "A | B 01". An unknown region or tier leaves its part
        // empty.
        track.FullName = fmt::format("{0} | {1} {2:02}", regionName(track.RegionId),
                                     tier ? Localised(tier->NameStringId) : std::string(), track.Index + 1);
    }
    // New title data may bring other mission templates, caps or durations, so both tasks check
    // again now and not at their next due time.
    mResolveMissionsImmediately = true;
    mResolveCurrencyImmediately = true;
}

void DatabaseResolver::ResolveTitleAndPlayerData(TitleData& titleData, PlayerData& playerData,
                                                 const Names& bindings) {
    // Must come first: ResolveFreeTracks compares the level with what a tier requires.
    playerData.Level = titleData.LevelForPoints(playerData.Points);
    const TitleData::TitleParameters& p = titleData.Parameters;
    // Once the player's track currency covers every unlock, more of it would be of no use, so the
    // daily reward switches to tickets.
    playerData.CurrentDailyMissionReward =
        playerData.CanUnlockAllTracks(p.TrackUnlockCurrencyCostCap)
            ? Reward{Globals::CurrencyId_Tickets, p.TicketsPerThresholdReward}
            : Reward{Globals::CurrencyId_Track, p.TrackCurrencyPerThresholdReward};
    // The order matters. Free tracks add results, the ratings are then worked out on the full set,
    // and the tallies copy those ratings into the tier results.
    if (Has(bindings, Globals::PlayerDataKey_Tracks)) {
        ResolveFreeTracks(titleData, playerData);
        ResolveSkillRatings(titleData, playerData);
        ResolveMedalTallies(titleData, playerData);
    }
    // VIP counts here too, because whether a mission is locked depends on the player's VIP level.
    if (Has(bindings, Globals::PlayerDataKey_Missions) || Has(bindings, Globals::PlayerDataKey_VIP))
        ResolveMissions(titleData, playerData);
    // The ticket cap depends on VIP, and a currency refresh may replace the entry that holds the
    // derived cap and recharge time, so any of the three calls for this step.
    if (Has(bindings, Globals::PlayerDataKey_Tickets) || Has(bindings, Globals::PlayerDataKey_Currency) ||
        Has(bindings, Globals::PlayerDataKey_VIP))
        ResolveTickets(titleData, playerData);
    InvalidateChangedLeaderboards(playerData, bindings);
}

void DatabaseResolver::InvalidateChangedLeaderboards(const PlayerData& playerData, const Names& bindings) {
    // The cast gives null for another kind of application, and there may be no session yet. In
    // both cases nothing is invalidated, but the values seen are still recorded below.
    auto* game = dynamic_cast<Vantle::VantleApplication*>(mApplication);
    Vantle::PlayFabPlayerSession* session = game ? game->SignIn().Session() : nullptr;
    Vantle::PlayFabLeaderboardManager* boards = session ? session->LeaderboardManager : nullptr;
    auto invalidate = [boards](const std::string& statistic) {
        if (boards) boards->InvalidateCachedLeaderboardsWithStatistic(statistic, -1);
    };
    // The first sight of the data only records it: nothing cached can be older than it.
    if (Has(bindings, Globals::PlayerDataKey_Tracks)) {
        if (mSeenPoints && *mSeenPoints != playerData.Points) invalidate(Globals::Statistic_XP);
        mSeenPoints = playerData.Points;
    }
    if (Has(bindings, Globals::PlayerDataKey_Statistics)) {
        std::map<std::string, int> now(playerData.Statistics.begin(), playerData.Statistics.end());
        // A name counts as changed when it is new, has another value or has gone. From {A: 5, B:
        // 3} to {A: 5, C: 1}, C is invalidated by the first loop, B by the second, and A keeps its
        // cache.
        if (mSeenStatistics) {
            for (const auto& [name, value] : now)
                if (auto it = mSeenStatistics->find(name);
                    it == mSeenStatistics->end() || it->second != value)
                    invalidate(name);
            for (const auto& [name, value] : *mSeenStatistics)
                if (!now.contains(name)) invalidate(name);
        }
        mSeenStatistics = std::move(now);
    }
}

// Gives the player an unlocked result for each track that costs nothing and whose tier the level
// has reached; at level 3, a tier that requires 3 passes and one that requires 4 does not. The
// entries exist locally and nothing is sent to the server. An existing result is not overwritten,
// so its time and medal stay.
void DatabaseResolver::ResolveFreeTracks(const TitleData& titleData, PlayerData& playerData) {
    for (const auto& [id, track] : titleData.Tracks) {
        if (playerData.TrackResults.contains(id) || track.UnlockCurrencyCost != 0) continue;
        const TitleData::Tier* tier = titleData.FindTier(track.TierId);
        if (!tier || tier->RequiredDriverLevel > playerData.Level) continue;
        PlayerData::TrackResult result;
        result.TrackId = id;
        result.TierId = track.TierId;
        result.Unlocked = true;
        playerData.TrackResults[id] = result;
    }
    // Results that came from the backend have no tier of their own, as it is a derived field. A
    // track unknown to title data keeps what it had.
    for (auto it = playerData.TrackResults.begin(); it != playerData.TrackResults.end(); ++it)
        if (const TitleData::Track* track = titleData.FindTrack(it->first)) it.value().TierId = track->TierId;
}

// Tracks without a rating are left out of the average and do not count as zero: ratings of 80, 60
// and −1 are averaged as 140 over 2.
void DatabaseResolver::ResolveSkillRatings(const TitleData& titleData, PlayerData& playerData) {
    int sum = 0, count = 0;
    for (auto it = playerData.TrackResults.begin(); it != playerData.TrackResults.end(); ++it) {
        PlayerData::TrackResult& result = it.value();
        // Reset first, so a track whose rating table has gone does not keep an old rating.
        result.SkillRating = -1;
        if (const std::vector<int>* table = titleData.FindSkillRatings(it->first))
            result.SkillRating = TitleData::CalculateTrackSkillRating(*table, result.Time);
        if (result.SkillRating >= 0) {
            sum += result.SkillRating;
            ++count;
        }
    }
    // With no rated track there is nothing to divide by, and the average keeps its previous value.
    if (count > 0) playerData.AverageSkillRating = FloorRatingAverage(sum, count);
}

// Both lists get one entry per track of the tier, in the tier's order, so an index means the same
// track in each. A track without a result is filled in, not skipped. An unknown tier gives empty
// lists.
PlayerData::TierResult DatabaseResolver::GetTierResults(const TitleData& titleData, const std::string& tierId,
                                                        const PlayerData& playerData) const {
    PlayerData::TierResult out;
    const TitleData::Tier* tier = titleData.FindTier(tierId);
    if (!tier) return out;
    for (const std::string& trackId : tier->Tracks) {
        const PlayerData::TrackResult* result = playerData.TryGetTrackResult(trackId);
        out.Medals.push_back(result ? result->Medal : Medal::None);
        out.SkillRatings.push_back(result ? result->SkillRating : -1);
    }
    return out;
}

// Counts medals from tier to region to total. Everything is rebuilt on each call, so running it
// twice does not count a medal twice. Only tiers listed by a region are reached.
void DatabaseResolver::ResolveMedalTallies(const TitleData& titleData, PlayerData& playerData) {
    playerData.RegionResults.clear();
    playerData.TierResults.clear();
    std::array<int, 3> total{};
    for (const auto& [regionId, region] : titleData.Regions) {
        PlayerData::RegionResult regionResult;
        for (const std::string& tierId : region.Tiers) {
            PlayerData::TierResult tierResult = GetTierResults(titleData, tierId, playerData);
            // The medal value is used as the index into the tally, so None has to be kept out.
            for (Medal medal : tierResult.Medals)
                if (medal != Medal::None) ++regionResult.MedalTally[size_t(medal)];
            playerData.TierResults[tierId] = std::move(tierResult);
        }
        for (size_t i = 0; i < 3; ++i)
            total[i] += regionResult.MedalTally[i];
        playerData.RegionResults[regionId] = regionResult;
    }
    playerData.MedalTally = total;
}

// Completes the ticket currency with what its own entry does not hold: the recharge time is stored
// separately in the player data, and the cap comes from title data. A player without a ticket
// entry is left alone.
void DatabaseResolver::ResolveTickets(const TitleData& titleData, PlayerData& playerData) {
    auto it = playerData.Currencies.find(Globals::CurrencyId_Tickets);
    if (it == playerData.Currencies.end()) return;
    // When no recharge is due the text is empty and this becomes the minimum date, which
    // CurrenciesTask sees as long past and so asks the server.
    it.value().NextRechargeTime = ParseUtc(playerData.NextTicketCurrencyUTC);
    it.value().Max = playerData.IsVIP() ? titleData.Parameters.TicketCurrencyCapVIP
                                        : titleData.Parameters.TicketCurrencyCap;
}

void DatabaseResolver::ResolveMissions(TitleData& titleData, PlayerData& playerData) {
    MenuState* menu = Menu();
    // Without a collection there is nothing to show yet, so MissionsTask is woken to have one
    // selected. The missions already in the menu stay until a collection arrives.
    if (!playerData.DailyMissions) {
        mResolveMissionsImmediately = true;
        return;
    }
    if (!menu) return;
    const PlayerData::MissionCollection& collection = *playerData.DailyMissions;
    // The ids are gathered first and erased afterwards, because erasing from the map while looping
    // over it would upset the iteration.
    std::vector<std::string> gone;
    for (const auto& [id, mission] : menu->DailyMissions)
        if (!collection.Missions.contains(id)) gone.push_back(id);
    for (const std::string& id : gone)
        menu->DailyMissions.erase(id);

    LocalisationData* strings = Strings();
    for (const auto& [uniqueId, serverMission] : collection.Missions) {
        auto found = titleData.Missions.find(serverMission.MissionId);
        if (found == titleData.Missions.end()) continue;
        const TitleData::Mission& definition = found->second;
        // An unknown function name makes TryFunctionTypeFromString give nothing. Such a mission is
        // logged and left out, and the others are still resolved.
        auto function = MissionFactory::TryFunctionTypeFromString(definition.Function);
        if (!function) {
            Engine::Log::Error(
                fmt::format("Mission template {0} names no mission function.", serverMission.MissionId));
            continue;
        }
        // Finds the existing menu mission or creates it. Reusing the entry keeps whatever is not
        // assigned below, so a refresh does not start the mission over.
        MissionFactory::Mission& mission = menu->DailyMissions[uniqueId];
        mission.UniqueId = uniqueId;
        mission.MissionId = serverMission.MissionId;
        mission.TrackId = serverMission.TrackId;
        mission.Claimed = serverMission.Claimed;
        mission.VIPLevel = serverMission.VIPLevel;
        // Worked out again on each pass, so a mission opens or locks as the player's VIP level
        // changes, even if the server's mission is the same.
        mission.Locked = playerData.VIPLevel < serverMission.VIPLevel;
        mission.ValidDate = collection.ExpireTime;
        mission.RewardValue = definition.PointsReward;
        mission.TargetValue = definition.Value;
        mission.Function = *function;
        // The mission itself is passed in, so its track, target and function have to be set before
        // this call.
        mission.CurrentValue = MissionFactory::GetValueForMissionId(*menu, mission);
        if (strings) {
            const ILocalisationRule* distance = &strings->DistanceLocalisationRule;
            mission.ProgressText = strings->GetLocalisedText(definition.ProgressStringId, {distance});
            if (const TitleData::Track* track = titleData.FindTrack(mission.TrackId)) {
                // The rule is passed by address to both calls below and must stay alive until they
                // return. Missions without a track, or with an unknown one, take the other branch
                // and get no name rule.
                TrackNameRule name(track->FullName);
                mission.MissionText =
                    strings->GetLocalisedText(definition.DescriptionStringId, {distance, &name});
                mission.ShortMissionText =
                    strings->GetLocalisedText(definition.ShortTitleDescriptionId, {distance, &name});
            } else {
                mission.MissionText = strings->GetLocalisedText(definition.DescriptionStringId, {distance});
                mission.ShortMissionText =
                    strings->GetLocalisedText(definition.ShortTitleDescriptionId, {distance});
            }
        }
    }
}

// Queues.

void DatabaseResolver::QueueSilentPlayerDataWrite(const std::vector<std::string>& databaseBindingKeys) {
    // The set drops duplicates. If a write pass is already running, it finds the new keys on its
    // next round; otherwise one is started. Without an application or player the keys stay queued
    // until a later call can start a pass.
    mPlayerDataWriteKeys.insert(databaseBindingKeys.begin(), databaseBindingKeys.end());
    if (!mWriteTask.IsRunning() && mApplication && Player())
        mWriteTask = mApplication->StartTask(BackgroundPass(true));
}

// Works as the write queue does, with its own set and task, so a slow write does not hold up a
// refresh.
void DatabaseResolver::QueuePlayerDataRefresh(const std::vector<std::string>& bindings) {
    mPlayerDataRefreshBindings.insert(bindings.begin(), bindings.end());
    if (!mRefreshTask.IsRunning() && mApplication && Player())
        mRefreshTask = mApplication->StartTask(BackgroundPass(false));
}

// Wakes both tasks that depend on VIP: the currency check because the recharge duration differs
// for VIP players, the VIP check because the active pass may have changed. The tasks do the work
// later, not this call.
void DatabaseResolver::VIPStatusChanged() {
    mResolveCurrencyImmediately = true;
    mResolveVIPImmediately = true;
}

// Sends the queued names in batches until the set is empty, one request at a time. Its handle is
// running for all that time, retries included, so waiting for mRefreshTask to stop means waiting
// until the queued refreshes have succeeded.
Engine::Task DatabaseResolver::BackgroundPass(bool write) {
    std::set<std::string>& queued = write ? mPlayerDataWriteKeys : mPlayerDataRefreshBindings;
    while (!queued.empty()) {
        std::vector<std::string> names(queued.begin(), queued.end());
        // Emptied before the request goes out, so a name queued while it is under way stays in the
        // set and gets its own request. Clearing after the answer would lose it.
        queued.clear();
        PlayerData* player = Player();
        if (!player) break;
        // Shared with the callback, so a late answer still has somewhere to write if this task has
        // been stopped meanwhile.
        auto done = std::make_shared<std::optional<bool>>();
        auto answer = [done](bool ok) { *done = ok; };
        if (write)
            player->Write(names, answer);
        else
            player->Refresh(names, answer);
        // A raw pointer in the awaited condition: GCC 12 can destroy a captured shared_ptr twice.
        auto* pending = done.get();
        co_await Engine::WaitUntil([pending] { return pending->has_value(); });
        // Failed names rejoin those queued in the meantime, and the loop sends them together after
        // the wait.
        if (!**done) queued.insert(names.begin(), names.end());
        // The pause follows a success as well as a failure, so quick successive calls are gathered
        // into one request.
        co_await Engine::WaitSeconds(write ? PlayerDataWriteRetryWaitSeconds
                                           : PlayerDataRefreshRetryWaitSeconds);
    }
    (write ? mWriteTask : mRefreshTask) = {};
}

// Periodic checks.

int DatabaseResolver::GrowRateLimit(int current) const {
    // Grows by the minimum after each failure, up to the maximum: with limits of 5 and 12 seconds
    // the waits go 5, 10, 12, 12. A success puts the limit back to the minimum.
    return std::min(current + CloudScriptRateLimitSecondsMin, CloudScriptRateLimitSecondsMax);
}

// Ends when the flag is raised or the server time is reached. The flag is passed by pointer so
// that a change made during the wait is seen; the tasks pass members of the resolver, which
// outlive the wait.
Engine::Task DatabaseResolver::WaitForCheck(Engine::DateTime until, const bool* immediately) {
    // A check due at once still waits a frame, so a loop can never spin within one frame.
    co_await Engine::NextFrame();
    co_await Engine::WaitUntil([until, immediately] { return *immediately || ServerTimeNow() >= until; });
}

// Has new missions selected when there are none or they have expired, then sleeps until they
// expire or the update period ends, whichever is sooner.
Engine::Task DatabaseResolver::MissionsTask() {
    for (;;) {
        // Cleared at the start of the round, so a request raised during one of the waits below is
        // still there to cut the rate limit or the final wait short.
        mResolveMissionsImmediately = false;
        PlayerData* player = Player();
        TitleData* title = Title();
        if (!player || !title) co_return;
        bool listMissing = false;
        if (!player->DailyMissions || player->DailyMissions->Missions.empty() ||
            player->DailyMissions->HasExpired()) {
            std::optional<std::vector<MissionData>> list = mMissionFactory->SelectMissions(*title, *player);
            if (!list) {
                listMissing = true;
            } else {
                auto answer = std::make_shared<std::optional<bool>>();
                player->SelectMissions(*list, [answer](bool ok) { *answer = ok; });
                auto* pending = answer.get();
                co_await Engine::WaitUntil([pending] { return pending->has_value(); });
                bool ok = **answer;
                mMissionsRateLimit = ok ? CloudScriptRateLimitSecondsMin : GrowRateLimit(mMissionsRateLimit);
                // The limit runs from the answer, not from the request, so a slow server call does
                // not use it up.
                Engine::DateTime limitTime = AfterSeconds(mMissionsRateLimit);
                if (ok) {
                    if (MenuState* menu = Menu()) {
                        if (menu->ActiveRaceSession) menu->ActiveRaceSession->NewMissions = true;
                        menu->Serialize();
                    }
                    // The server function changes nothing locally, so the new missions have to be
                    // fetched. Waiting for the refresh to finish makes the code below see the new
                    // expiry; otherwise the old one would have the server asked again.
                    QueuePlayerDataRefresh({Globals::PlayerDataKey_Missions});
                    co_await Engine::WaitWhile([this] { return mRefreshTask.IsRunning(); });
                }
                co_await Engine::WaitUntil([this, limitTime] {
                    return mResolveMissionsImmediately || ServerTimeNow() >= limitTime;
                });
            }
        }
        // Fetched again, since the player may have gone during the waits.
        player = Player();
        if (!player) co_return;
        int64_t left = 0;
        // With no missions `left` stays 0 and with expired ones it is negative; both make the next
        // check due after one frame, and the rate limit above has already spaced the calls.
        if (player->DailyMissions) left = WholeSecondsUntil(player->DailyMissions->ExpireTime);
        // Without a list to send, asking again at once would only fail again.
        int64_t wait =
            listMissing ? MissionsUpdateRateSeconds : std::min<int64_t>(left, MissionsUpdateRateSeconds);
        co_await WaitForCheck(AfterSeconds(wait), &mResolveMissionsImmediately);
    }
}

// Has the server work out the ticket balance when a recharge is due, then sleeps until the next
// one or until the update period ends. Without a ticket currency it simply checks again after that
// period.
Engine::Task DatabaseResolver::CurrenciesTask() {
    for (;;) {
        mResolveCurrencyImmediately = false;
        PlayerData* player = Player();
        TitleData* title = Title();
        if (!player || !title) co_return;
        int64_t wait = CurrencyUpdateRateSeconds;
        if (const PlayerData::Currency* tickets = player->GetCurrency(Globals::CurrencyId_Tickets)) {
            int64_t seconds = WholeSecondsUntil(tickets->NextRechargeTime);
            int duration = player->IsVIP() ? title->Parameters.TicketRefreshDurationVIP
                                           : title->Parameters.TicketRefreshDuration;
            // The next recharge should lie within one recharge duration. With a duration of 600
            // seconds, 1 to 600 are simply waited out; 0 or less means it is due, and 601 means
            // the stored time does not fit the current duration, so the server is asked.
            if (seconds < 1 || seconds > duration) {
                // Two levels of optional: the outer one says that the answer has arrived, the
                // inner one is empty when the call failed.
                auto answer = std::make_shared<std::optional<std::optional<BoolResult>>>();
                player->EvaluateCurrency([answer](std::optional<BoolResult> result) { *answer = result; });
                auto* pending = answer.get();
                co_await Engine::WaitUntil([pending] { return pending->has_value(); });
                const std::optional<BoolResult>& result = **answer;
                // An answer resets the limit even when it is not valid; validity decides just
                // whether there is something to refresh.
                mCurrencyRateLimit =
                    result ? CloudScriptRateLimitSecondsMin : GrowRateLimit(mCurrencyRateLimit);
                Engine::DateTime limitTime = AfterSeconds(mCurrencyRateLimit);
                if (result && result->IsValid) {
                    QueuePlayerDataRefresh({Globals::PlayerDataKey_Currency, Globals::PlayerDataKey_Tickets});
                    co_await Engine::WaitWhile([this] { return mRefreshTask.IsRunning(); });
                }
                co_await Engine::WaitUntil([this, limitTime] {
                    return mResolveCurrencyImmediately || ServerTimeNow() >= limitTime;
                });
            }
            player = Player();
            if (!player) co_return;
            // Looked up again because the refresh may have replaced the entry, so the pointer from
            // before the waits must not be used here.
            if (const PlayerData::Currency* now = player->GetCurrency(Globals::CurrencyId_Tickets))
                wait = WholeSecondsUntil(now->NextRechargeTime);
        }
        co_await WaitForCheck(AfterSeconds(std::min<int64_t>(wait, CurrencyUpdateRateSeconds)),
                              &mResolveCurrencyImmediately);
    }
}

// Watches for the moment the active pass runs out and then fetches the VIP data again, whose
// refresh brings the ticket cap and mission locks up to date.
Engine::Task DatabaseResolver::VIPTask() {
    for (;;) {
        PlayerData* player = Player();
        if (!player) co_return;
        bool was = mIsVIPActive;
        // A reference into the player data, good until the first wait below; a refresh may replace
        // the pass after that.
        const auto& item = player->ActiveVIP;
        mIsVIPActive = item && !item->HasExpired();
        mResolveVIPImmediately = false;
        Engine::DateTime next = AfterSeconds(VIPUpdateRateSeconds);
        // Checked again at the pass's own end, not at the whole second before it, so the last
        // second of a pass cannot make the check due over and over.
        if (mIsVIPActive && item->Expiration < next) next = item->Expiration;
        // Reacts to the change from active to expired, not to the state, so one expiry causes one
        // refresh and a player without a pass causes none.
        if (was && !mIsVIPActive) {
            QueuePlayerDataRefresh({Globals::PlayerDataKey_VIP});
            co_await Engine::WaitWhile([this] { return mRefreshTask.IsRunning(); });
        }
        co_await WaitForCheck(next, &mResolveVIPImmediately);
    }
}

} // namespace Tandor
