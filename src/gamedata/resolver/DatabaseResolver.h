/// Keeps the client's derived data in step with the backend. After every refresh of the title or
/// player data it computes what the client works out itself (names, levels, free tracks, ratings,
/// medal tallies, ticket limits, the local mirror of the daily missions), and it runs three
/// periodic checks that ask the server to act: new daily missions, ticket recharge and a lapsed
/// VIP pass. Screens write the tutorial flags, and the checks refresh player data, through its two
/// background queues, which retry until they succeed.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "gamedata/player/PlayerData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Vantle {
class IApplication;
class Database;
} // namespace Vantle

namespace Tandor {

class LocalisationData;
class MenuState;
class MissionFactory;
class TitleData;

class DatabaseResolver : public Engine::Asset, public Vantle::IDatabaseSubscriber {
public:
    static constexpr const char* ObjectKey = "DatabaseResolver";

    int CloudScriptRateLimitSecondsMin = 2;
    int CloudScriptRateLimitSecondsMax = 30;
    int MissionsUpdateRateSeconds = 300;
    int CurrencyUpdateRateSeconds = 300;
    int VIPUpdateRateSeconds = 300;
    float PlayerDataWriteRetryWaitSeconds = 5.0f;
    float PlayerDataRefreshRetryWaitSeconds = 2.0f;

    /// Where the resolver finds its data; the sign-in fills these from the session.
    struct Sources {
        Vantle::IApplication* Application = nullptr;
        TitleData* Title = nullptr;
        PlayerData* Player = nullptr;
        MenuState* Menu = nullptr;
        LocalisationData* Strings = nullptr; ///< May be null: names stay untranslated.
    };

    DatabaseResolver();
    ~DatabaseResolver() override;

    /// Makes and initialises a resolver: subscribes to both databases, derives everything once and
    /// starts the three checks on the application.
    static std::unique_ptr<DatabaseResolver> CreateInstance(const Sources& sources);
    void Initialise(const Sources& sources);
    /// Stops the checks and the queues and lets go of the databases; answers still on their way
    /// are dropped. Also run on destruction.
    void Shutdown();

    void OnDatabaseRefresh(Vantle::Database& database) override;

    void ResolveTitleData(TitleData& titleData);
    void ResolveTitleAndPlayerData(TitleData& titleData, PlayerData& playerData,
                                   const std::optional<std::vector<std::string>>& playerDataBindings);
    void ResolveMissions(TitleData& titleData, PlayerData& playerData);

    void QueueSilentPlayerDataWrite(const std::vector<std::string>& databaseBindingKeys);
    void QueuePlayerDataRefresh(const std::vector<std::string>& bindings);
    /// After a VIP change: recheck tickets and the pass at once.
    void VIPStatusChanged();

    /// Per track of the tier in order: the player's medal and rating, −1 where there is none.
    PlayerData::TierResult GetTierResults(const TitleData& titleData, const std::string& tierId,
                                          const PlayerData& playerData) const;

    /// Replaces the random source of the mission choice (tests).
    void SetMissionFactory(std::unique_ptr<MissionFactory> factory);

    // Observable state.
    int MissionsRateLimitSeconds() const { return mMissionsRateLimit; }
    int CurrencyRateLimitSeconds() const { return mCurrencyRateLimit; }
    bool ResolveMissionsImmediately() const { return mResolveMissionsImmediately; }
    bool ResolveCurrencyImmediately() const { return mResolveCurrencyImmediately; }
    bool ResolveVIPImmediately() const { return mResolveVIPImmediately; }
    bool WriteTaskRunning() const { return mWriteTask.IsRunning(); }
    bool RefreshTaskRunning() const { return mRefreshTask.IsRunning(); }

    static void Describe(Engine::FieldTable<DatabaseResolver>& fields);

private:
    Engine::Task MissionsTask();
    Engine::Task CurrenciesTask();
    Engine::Task VIPTask();
    /// The background write (or refresh) queue: passes until nothing is left, retrying failures.
    Engine::Task BackgroundPass(bool write);

    void ResolveFreeTracks(const TitleData& titleData, PlayerData& playerData);
    void ResolveSkillRatings(const TitleData& titleData, PlayerData& playerData);
    void ResolveMedalTallies(const TitleData& titleData, PlayerData& playerData);
    void ResolveTickets(const TitleData& titleData, PlayerData& playerData);
    /// Drops the cached leaderboards whose standings the refresh changed: the experience boards
    /// when the experience moved, and every board of a statistic whose value moved, so the
    /// player's next look shows the new rank and time rather than the ones before the race.
    void InvalidateChangedLeaderboards(const PlayerData& playerData,
                                       const std::optional<std::vector<std::string>>& bindings);
    int GrowRateLimit(int current) const;
    /// The working copies go at log-out; until the resolver is told, it checks them on every use.
    PlayerData* Player() const { return mPlayer.TryGet(); }
    TitleData* Title() const { return mTitle.TryGet(); }
    MenuState* Menu() const { return mMenu.TryGet(); }
    LocalisationData* Strings() const { return mStrings.TryGet(); }
    std::string Localised(const std::string& stringId) const;
    /// Waits until the server clock reaches `until` or the flag is set; at least one frame.
    static Engine::Task WaitForCheck(Engine::DateTime until, const bool* immediately);

    Vantle::IApplication* mApplication = nullptr;
    Engine::Handle<TitleData> mTitle;
    Engine::Handle<PlayerData> mPlayer;
    Engine::Handle<MenuState> mMenu;
    Engine::Handle<LocalisationData> mStrings;
    std::unique_ptr<MissionFactory> mMissionFactory;
    std::shared_ptr<bool> mAlive; ///< Answers of server calls check it, so none outlives a log-out.
    Engine::TaskHandle mMissionsTask, mCurrenciesTask, mVIPTask, mWriteTask, mRefreshTask;
    std::set<std::string> mPlayerDataWriteKeys;
    std::set<std::string> mPlayerDataRefreshBindings;
    bool mResolveMissionsImmediately = false;
    bool mResolveCurrencyImmediately = false;
    bool mResolveVIPImmediately = false;
    bool mIsVIPActive = false;
    std::optional<int> mSeenPoints;                            ///< The experience at the last refresh.
    std::optional<std::map<std::string, int>> mSeenStatistics; ///< The statistics at the last refresh.
    int mMissionsRateLimit = 2;
    int mCurrencyRateLimit = 2;
};

} // namespace Tandor
