// The game data against the real server on loopback, with the game's own content: its bindings,
// strings and title data.
#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "backend/PlayFabDataDatabaseConnection.h"
#include "backend/PlayFabLeaderboardManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Resources.h"
#include "framework/data/Serializer.h"
#include "gamedata/GamedataTypes.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/notifications/NotificationScheduler.h"
#include "gamedata/performance/TieringReport.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"
#include "race/RaceConfig.h"
#include "server/Operator.h"
#include "server/Store.h"

#include "backend/BackendFixture.h"

#include <algorithm>

using namespace Tandor;
using Vantle::ApplicationSignIn;

namespace {

// Fixture for the tests below: it builds the application against the loopback server that
// BackendTest starts, with the stores a signed-in player needs. SetUp leaves nobody signed in. A
// test calls SignInAndLoad first, which fills Player, Title, Menu and Resolver; before that they
// are null. Requests complete while frames run, so a test pumps frames until its callback has
// answered.
class GameDataServerTest : public Vantle::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // The device's own files go under the server's temporary directory, so one test's saved
        // state does not meet another's. Pointing this at a second folder later plays a second
        // device.
        Engine::DataFolder::Set(Server->Dir.Path / "device");
        Vantle::RegisterApplicationTypes();
        RegisterGamedataTypes();
        Engine::SceneObject& object = Engine::SceneObject::Create("Application");
        // The object stays inactive while its stores and connection are being added, so that
        // activation at the end of SetUp finds the lists complete.
        object.SetActive(false);
        App = &object.AddComponent<Vantle::VantleApplication>();
        using Engine::Resources;
        // Title data is registered in the player list too, which is why SignInAndLoad gets both
        // databases from the session's PlayerData().
        for (const char* path : {"gamedata/PlayerData", "gamedata/TitleData"}) {
            Vantle::DatabaseDataStore store;
            store._database = Resources::Load<Vantle::Database>(path);
            App->_playerData._databases.push_back(std::move(store));
        }
        auto serializable = [](const char* serializer, const char* object) {
            Vantle::SerializableDataStore store;
            store._serializer = Resources::Load<Vantle::Serializer>(serializer);
            store._serializable = Resources::Load<Vantle::Serializable>(object);
            return store;
        };
        // The menu state belongs to the player list and is reached through the session. The
        // localisation data below goes in the application list and is reached through App, with no
        // session needed.
        App->_playerData._serializables.push_back(
            serializable("gamedata/MenuStateSerializer", "gamedata/MenuState"));
        App->_applicationData._serializables.push_back(
            serializable("gamedata/ApplicationResourceSerializer", "gamedata/LocalisationData"));
        App->_managedDatabaseConnections.push_back(
            Resources::Load<Vantle::DatabaseConnection>("gamedata/GameDataConnection"));
        object.SetActive(true);
        // One frame runs on the activated application before the sign-in helper is built on it.
        Engine::FrameLoop::RunFrame();
        SignIn.emplace(*App);
    }
    void TearDown() override {
        // The resolver was given pointers to App and to the session's databases, so it goes first,
        // while those still exist. Logout and the fixture's own teardown follow.
        Resolver.reset();
        // A test may end signed out, for example when its sign-in failed, so the logout is
        // conditional.
        if (App->Authenticated()) SignIn->Logout();
        SignIn.reset();
        BackendTest::TearDown();
    }

    /// Signs in, loads the menu state, fetches everything and starts the resolver.
    void SignInAndLoad() {
        std::optional<bool> ok;
        // Both callbacks set the same optional: empty means no answer yet, otherwise it tells
        // success from failure. The wait below therefore ends on either, and reads the value only
        // when there is one.
        SignIn->Login(
            true, Vantle::Authenticator::Device, [&](Vantle::PlayFabPlayerSession&) { ok = true; },
            [&](const Vantle::AuthenticationError&) { ok = false; });
        ASSERT_TRUE(Pump([&] { return ok.has_value(); }) && *ok);
        // Expiry and recharge checks, and the Seconds helper, compare against server time, so
        // nothing goes on until that clock is valid.
        ASSERT_TRUE(Pump([&] { return App->ServerTimeValid(); }));
        Vantle::DataManager* data = SignIn->Session()->PlayerData();
        Player = data->GetDatabase<PlayerData>();
        Title = data->GetDatabase<TitleData>();
        Menu = data->GetSerializable<MenuState>();
        ASSERT_TRUE(Player && Title && Menu);
        // The file name is made from the session id, so two players on one device read separate
        // menu states.
        Menu->Deserialize(MenuState::FileNameFor(SignIn->Session()->Id));
        // Passing nullopt instead of a list of names refreshes the whole database. Both databases
        // are filled before the resolver starts, as it is handed pointers to them.
        ASSERT_TRUE(Refresh(*Title, std::nullopt));
        ASSERT_TRUE(Refresh(*Player, std::nullopt));
        Resolver = DatabaseResolver::CreateInstance(
            {App, Title, Player, Menu, App->GetSerializable<LocalisationData>()});
    }

    // Starts a refresh of the named bindings and runs frames until it answers. An answer of
    // failure and a wait that runs out both return false, so callers can assert on the result.
    bool Refresh(Vantle::Database& database, const Vantle::Database::Names& names) {
        std::optional<bool> ok;
        database.Refresh(names, [&](bool success) { ok = success; });
        Pump([&] { return ok.has_value(); });
        return ok.value_or(false);
    }

    /// Frames until `seconds` of server time have passed.
    void Seconds(double seconds) {
        // The deadline is fixed in server time first. The second argument caps the wait at 70
        // frames a second plus 10, so Seconds(5) gives up after 360 frames. Reaching the cap is
        // not reported here; the test's next expectation has to catch it.
        Engine::DateTime until = ServerTimeNow().AddSeconds(seconds);
        Pump([&] { return ServerTimeNow() >= until; }, int(seconds * 70) + 10);
    }

    // Reads the player's events through a second store opened on the server's database file. What
    // it returns has therefore reached the server, whatever the client believes it sent.
    std::string Events() {
        Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server->Dir.Path)});
        Tandor::ServerContent content = Tandor::Testing::TestContent();
        return Tandor::Operator(store, content, Server->Clock).Events(SignIn->Session()->Id, 10);
    }
    // Credits the signed-in player directly in the server's database. Nothing here touches the
    // local Player, so a test has to refresh "VirtualCurrency" before it reads the new balance.
    void Grant(const std::string& what, int amount) {
        Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server->Dir.Path)});
        Tandor::ServerContent content = Tandor::Testing::TestContent();
        Tandor::Operator(store, content, Server->Clock).Grant(SignIn->Session()->Id, what, amount);
    }

    Vantle::VantleApplication* App = nullptr;
    // Optional because it can be built only once App exists, and has to be released before the
    // base fixture is torn down.
    std::optional<ApplicationSignIn> SignIn;
    // Player, Title and Menu are borrowed from the session's data manager, not owned. After the
    // instances are destroyed and someone signs in again, SignInAndLoad has to fetch them anew.
    PlayerData* Player = nullptr;
    TitleData* Title = nullptr;
    MenuState* Menu = nullptr;
    // Owned here so that a test can stop the resolver early, as those do that log out or lend App
    // an object of their own.
    std::unique_ptr<DatabaseResolver> Resolver;
};

TEST_F(GameDataServerTest, ANewPlayerGetsTheCampaignFreeTracksTicketsAndTheDaysMissions) {
    SignInAndLoad();
    ASSERT_EQ(Title->Regions.size(), 1u);
    const TitleData::Tier& easy = Title->Tiers.at("usa_easy");
    EXPECT_EQ(easy.Tracks.size(), 4u);
    EXPECT_EQ(Title->Tracks.at("usa_easy_03").FullName, "USA | Easy 03");
    EXPECT_EQ(Title->Tiers.at("usa_hard").FullName, "USA | Hard");
    ASSERT_NE(Title->GetTrackLegendGhost("usa_easy_01"), nullptr);
    EXPECT_EQ(Title->TierRewardLevels.at(3).LocalisedText, "USA | Medium");

    EXPECT_TRUE(Player->TryGetTrackResult("usa_easy_01"));
    EXPECT_TRUE(Player->TryGetTrackResult("usa_easy_01")->Unlocked);
    EXPECT_EQ(Player->Level, 1);
    // Walks the results the server created for the new account: a track that costs currency must
    // not be among them.
    for (const auto& [id, result] : Player->TrackResults)
        EXPECT_EQ(Title->Tracks.at(id).UnlockCurrencyCost, 0) << id;
    // The medal list has one place per track of the tier, four here, although no race has been run
    // yet.
    EXPECT_EQ(Player->TierResults.at("usa_easy").Medals.size(), 4u);
    const PlayerData::Currency* tickets = Player->GetCurrency("QT");
    ASSERT_NE(tickets, nullptr);
    EXPECT_EQ(tickets->Max, Title->Parameters.TicketCurrencyCapVIP)
        << "a new account starts with a Basic pass";
    EXPECT_GT(tickets->NextRechargeTime, ServerTimeNow());

    // The day's missions are chosen by the client, stored by the server and mirrored locally.
    ASSERT_TRUE(Pump([&] { return Menu->DailyMissions.size() >= 5; }, 900));
    ASSERT_TRUE(Player->DailyMissions);
    EXPECT_FALSE(Player->DailyMissions->HasExpired());
    int locked = 0;
    for (const auto& [id, mission] : Menu->DailyMissions) {
        EXPECT_FALSE(mission.MissionText.empty()) << mission.MissionId;
        // The mission text comes from a template, and a placeholder left in it would mean the
        // track's name was not filled in.
        EXPECT_EQ(mission.MissionText.find("{track_name}"), std::string::npos) << mission.MissionText;
        // The local copy carries the expiry of the server's collection, which ties each mission to
        // the day it was chosen for.
        EXPECT_EQ(mission.ValidDate, Player->DailyMissions->ExpireTime);
        // Locked is a bool and adds 0 or 1, so the sum is the number of locked slots.
        locked += mission.Locked;
    }
    EXPECT_EQ(locked, 1) << "the Premium slot waits for a Premium pass";
    EXPECT_EQ(Capture->Count(Engine::LogType::Error), 0);
}

TEST_F(GameDataServerTest, ARaceIsEnteredAndLeftForItsMedalAndExperience) {
    SignInAndLoad();
    SignIn->BeginScheduledHeartbeat();
    Frames(5);
    int ticketsBefore = Player->GetCurrencyBalance("QT");
    RaceConfig config = RaceConfig::CreateDefaultConfig("usa_easy_01", "usa_easy_01", "car", "Campaign",
                                                        SignIn->Session()->Id, "Driver");
    std::string device = App->DeviceId().value_or("");
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // result. A call that was refused thus differs from one still under way.
    std::optional<std::optional<BoolResult>> entered;
    Player->EnterRace(config, false, device, [&](std::optional<BoolResult> r) { entered = r; });
    ASSERT_TRUE(Pump([&] { return entered.has_value(); }));
    ASSERT_TRUE(*entered && (*entered)->IsValid);
    // Refreshes just the bindings the next checks read: the race entry, the balance and the ticket
    // data.
    ASSERT_TRUE(Refresh(*Player, std::vector<std::string>{"UserReadOnlyData-Race", "VirtualCurrency",
                                                          "UserReadOnlyData-Tickets"}));
    ASSERT_TRUE(Player->ActiveRaceEntry);
    // The entry is tied to league, track and device, so the check passes the same device id the
    // race was entered with.
    EXPECT_TRUE(Player->ActiveRaceEntry->IsValidEntry("Campaign", "usa_easy_01", device));
    EXPECT_EQ(Player->GetCurrencyBalance("QT"), ticketsBefore - 1);

    const TitleData::Track& track = Title->Tracks.at("usa_easy_01");
    // Index 2 is gold in MedalTimes, XPReward and MedalTally alike, and a lower time is better, so
    // ten units under the gold time earns gold.
    int time = track.MedalTimes[2] - 10; // a gold run
    std::optional<std::optional<RewardResult>> left;
    Player->ExitRace("Campaign", "usa_easy_01", time, device,
                     [&](std::optional<RewardResult> r) { left = r; });
    ASSERT_TRUE(Pump([&] { return left.has_value(); }));
    ASSERT_TRUE(*left && (*left)->IsValid);
    // A reward without an "XP" key counts as zero, which then fails the next check instead of
    // throwing from at().
    int xp = (*left)->Rewards.contains("XP") ? (*left)->Rewards.at("XP") : 0;
    EXPECT_GE(xp, track.XPReward[2]);
    ASSERT_TRUE(
        Refresh(*Player, std::vector<std::string>{"UserReadOnlyData-Tracks", "UserReadOnlyData-Race"}));
    const PlayerData::TrackResult* result = Player->TryGetTrackResult("usa_easy_01");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Time, time);
    EXPECT_EQ(result->Medal, Medal::Gold);
    EXPECT_EQ(result->Status, GhostStatus::Local) << "not verified until its ghost is uploaded";
    // The account had no experience before this race, so its points equal this one reward exactly.
    EXPECT_EQ(Player->Points, xp);
    EXPECT_EQ(Player->Level, Title->LevelForPoints(xp));
    EXPECT_EQ(Player->MedalTally, (std::array<int, 3>{0, 0, 1}));
    // Place 0 belongs to usa_easy_01, the first track of the tier.
    EXPECT_EQ(Player->TierResults.at("usa_easy").Medals[0], Medal::Gold);
    EXPECT_GE(result->SkillRating, 1);
    // With one rated track the average is that track's own rating, put through the same rounding.
    EXPECT_FLOAT_EQ(Player->AverageSkillRating, FloorRatingAverage(result->SkillRating, 1));
}

TEST_F(GameDataServerTest, ARaceThatEarnsExperienceShowsTheNewStandingAtOnce) {
    // The manager lives on this test's stack while App keeps a handle to it, so the handle has to
    // be cleared before the test ends.
    Vantle::PlayFabLeaderboardManager boards;
    // Uses the connection SetUp registered, the only one in the list, so the boards and the game
    // data talk to the server through the same object.
    boards._databaseConnection = Engine::Handle<Vantle::PlayFab::PlayFabDataDatabaseConnection>(
        dynamic_cast<Vantle::PlayFab::PlayFabDataDatabaseConnection*>(
            App->_managedDatabaseConnections[0].TryGet()));
    // Set before SignInAndLoad, so the resolver created there starts with the leaderboard manager
    // already in place.
    App->_leaderboardManager = Engine::Handle<Vantle::PlayFabLeaderboardManager>(&boards);
    SignInAndLoad();
    // Asks for the rows around the player and returns the first one's value. The answered flag is
    // separate from the value because a null or empty answer must also end the wait; it then
    // counts as 0.
    auto myExperience = [&] {
        std::optional<int> value;
        bool answered = false;
        boards.GetLeaderboardAroundPlayer(Globals::Statistic_XP, {}, 1, -1,
                                          [&](const Vantle::PlayFabLeaderboardManager::Rows* rows) {
                                              answered = true;
                                              if (rows && !rows->empty()) value = rows->front().StatValue;
                                          });
        Pump([&] { return answered; });
        return value.value_or(0);
    };
    // Besides checking the start value, this call puts a board in the cache. Without it, the check
    // after the race could not show that an old board is dropped.
    EXPECT_EQ(myExperience(), 0);

    RaceConfig config = RaceConfig::CreateDefaultConfig("usa_easy_01", "usa_easy_01", "car", "Campaign",
                                                        SignIn->Session()->Id, "Driver");
    std::string device = App->DeviceId().value_or("");
    std::optional<std::optional<BoolResult>> entered;
    Player->EnterRace(config, false, device, [&](std::optional<BoolResult> r) { entered = r; });
    ASSERT_TRUE(Pump([&] { return entered.has_value(); }) && *entered && (*entered)->IsValid);
    std::optional<std::optional<RewardResult>> left;
    Player->ExitRace("Campaign", "usa_easy_01", Title->Tracks.at("usa_easy_01").MedalTimes[2] - 10, device,
                     [&](std::optional<RewardResult> r) { left = r; });
    ASSERT_TRUE(Pump([&] { return left.has_value(); }) && *left && (*left)->IsValid);
    ASSERT_TRUE(
        Refresh(*Player, std::vector<std::string>{"UserReadOnlyData-Tracks", "UserReadOnlyData-Race"}));
    ASSERT_GT(Player->Points, 0);
    EXPECT_EQ(myExperience(), Player->Points) << "the board cached before the race is not shown again";

    // The tracks are fetched again with nothing changed on the server. An equal entry count shows
    // that the cache is dropped for new points, not for each refresh.
    size_t cached = boards.EntryCount();
    ASSERT_TRUE(Refresh(*Player, std::vector<std::string>{"UserReadOnlyData-Tracks"}));
    EXPECT_EQ(boards.EntryCount(), cached) << "a refresh that changes nothing keeps the cache";
    // The resolver stops first, then App lets go of the manager, and only then does the local
    // object go out of scope.
    Resolver.reset();
    App->_leaderboardManager = nullptr;
}

TEST_F(GameDataServerTest, UnlockingATrackSpendsTrackCurrencyOnceAndCountsTheSpend) {
    SignInAndLoad();
    // The track costs 100, so 150 pays for one unlock and leaves the 50 checked below.
    Grant("TC", 150);
    std::optional<std::optional<BoolResult>> first, second;
    // Both calls are made before a frame runs, so the second surely finds the first still under
    // way. It has to answer all the same, with an empty result, or the wait below would run out.
    Player->UnlockTrack("usa_easy_03", [&](std::optional<BoolResult> r) { first = r; });
    Player->UnlockTrack("usa_easy_03", [&](std::optional<BoolResult> r) { second = r; });
    ASSERT_TRUE(Pump([&] { return first.has_value() && second.has_value(); }));
    EXPECT_FALSE(*second) << "a second call while the first runs gets no result";
    ASSERT_TRUE(*first && (*first)->IsValid);
    ASSERT_TRUE(Refresh(*Player, std::vector<std::string>{"UserReadOnlyData-Tracks", "VirtualCurrency"}));
    EXPECT_TRUE(Player->TryGetTrackResult("usa_easy_03")->Unlocked);
    EXPECT_EQ(Player->GetCurrencyBalance("TC"), 50);
    // The lifetime spend is kept apart from the balance: 100 went into unlocks, while the 50 still
    // held does not count.
    EXPECT_EQ(Player->TrackUnlockLifetimeSpend, 100);
    EXPECT_FALSE(Player->CanUnlockAllTracks(Title->Parameters.TrackUnlockCurrencyCostCap));
}

TEST_F(GameDataServerTest, ASpentTicketIsRemindedWhenTheBarIsFullAgain) {
    SignInAndLoad();
    SignIn->BeginScheduledHeartbeat();
    NotificationScheduler scheduler;
    // Title and body are string keys. The "Tickets full" expected below is the looked-up text of
    // the first.
    scheduler._ticketsNotification = {"main", "NOTIFICATION_TICKETS_TITLE", "NOTIFICATION_TICKETS_BODY", "",
                                      ""};
    scheduler.Initialise(*App);
    // From here on the scheduler follows the player's data. The bar is full at this point, so
    // attaching must not schedule anything.
    scheduler.Attach(*Player, *Title);
    LocalNotificationManager& device = LocalNotificationManager::Device();
    int id = scheduler._ticketsNotification.GetId();
    EXPECT_EQ(device.Find(id), nullptr) << "a full bar needs no reminder";

    RaceConfig config = RaceConfig::CreateDefaultConfig("usa_easy_01", "usa_easy_01", "car", "Campaign",
                                                        SignIn->Session()->Id, "Driver");
    std::optional<std::optional<BoolResult>> entered;
    Player->EnterRace(config, false, App->DeviceId().value_or(""), [&](auto r) { entered = r; });
    ASSERT_TRUE(Pump([&] { return entered.has_value(); }));
    // The reminder follows from the refreshed balance and recharge time, so it is looked up after
    // this refresh, not right after the race is entered.
    ASSERT_TRUE(Refresh(*Player, std::vector<std::string>{"VirtualCurrency", "UserReadOnlyData-Tickets"}));
    const LocalNotification* reminder = device.Find(id);
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->Title, "Tickets full");
    // One ticket is missing, so the next recharge fills the bar and the reminder falls due at that
    // very time.
    EXPECT_EQ(reminder->DeliveryTimeUtc, Player->GetCurrency("QT")->NextRechargeTime);

    // The wait is worked out from the reminder before frames run, with two seconds to spare.
    // Afterwards the test goes by the id alone and no longer reads through the pointer.
    Seconds((reminder->DeliveryTimeUtc - ServerTimeNow()).TotalSeconds() + 2);
    EXPECT_NE(std::find(device.Shown().begin(), device.Shown().end(), id), device.Shown().end());
    // Shut down while the attached player and title data still exist; the fixture releases them
    // after the test body.
    scheduler.Shutdown();
}

TEST_F(GameDataServerTest, TheChosenTierIsReportedWithItsKeysInOrder) {
    // Compares the raw text, so the order of the keys counts as well as their values. The last two
    // arguments, 2 and 3, come out as Tier and Version.
    EXPECT_EQ(TieringEventBody(ReportedPlatform::Linux, "Phone X", ReportedDeviceType::Handheld, 2, 3),
              R"({"Platform":5,"Type":"Phone X","Model":1,"Tier":2,"Version":3})");
    SignInAndLoad();
    // The switch is static and so outlives the call. It stays on for three frames, long enough for
    // the first send to fail.
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = true;
    SendTieringCalculated(*App, 1, Title->Parameters.TierDatabaseVersion);
    Frames(3);
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = false; // the retry goes through
    // Gives the retry time to run and reach the server, where Events then looks for it.
    Seconds(5);
    std::string events = Events();
    EXPECT_NE(events.find("player_tiering_calculated"), std::string::npos) << events;
    EXPECT_NE(events.find("\"Tier\":1"), std::string::npos) << events;
}

TEST_F(GameDataServerTest, TutorialFlagsAreWrittenInTheBackgroundUntilTheyLand) {
    SignInAndLoad();
    Player->CompleteTutorial(PlayerData::Tutorials::FTUE_Introduction);
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = true;
    // The write is queued while requests fail, so its first tries cannot land. The task has to
    // keep the name instead of dropping it.
    Resolver->QueueSilentPlayerDataWrite({"UserData-Tutorial"});
    Seconds(3);
    EXPECT_TRUE(Resolver->WriteTaskRunning()) << "the failed write waits to be tried again";
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = false;
    ASSERT_TRUE(Pump([&] { return !Resolver->WriteTaskRunning(); }, 900));

    // The flag was set locally at the start. Clearing it makes sure that the check below sees what
    // the server stored.
    Player->CompletedTutorials.clear();
    ASSERT_TRUE(Refresh(*Player, std::vector<std::string>{"UserData-Tutorial"}));
    EXPECT_TRUE(Player->HasCompletedTutorial(PlayerData::Tutorials::FTUE_Introduction));
}

TEST_F(GameDataServerTest, ATicketCheckThatFailsBacksOffUpToItsLimitAndRecovers) {
    SignInAndLoad();
    // A low limit lets the back-off reach its top within a few steps: it starts at 2 and grows by
    // 2 with each failure.
    Resolver->CloudScriptRateLimitSecondsMax = 8;
    Frames(3);
    ASSERT_EQ(Resolver->CurrencyRateLimitSeconds(), 2);
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = true;
    // A recharge time in the past asks the server at once.
    Player->NextTicketCurrencyUTC.clear();
    Player->Currencies.at("QT").NextRechargeTime = Engine::DateTime::MinValue();
    Resolver->VIPStatusChanged();
    Frames(3);
    std::vector<int> limits{Resolver->CurrencyRateLimitSeconds()};
    for (int i = 0; i < 4; ++i) {
        // Waits half a second longer than the current limit, enough for one more try but not two.
        // The first failure has already raised 2 to 4, then waits of 4.5 and 6.5 seconds give 6
        // and 8, and the last two tries stay at 8.
        Seconds(limits.back() + 0.5);
        limits.push_back(Resolver->CurrencyRateLimitSeconds());
    }
    EXPECT_EQ(limits, (std::vector<int>{4, 6, 8, 8, 8}));
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = false;
    // Nine seconds outlast the limit of 8, so one try succeeds, and a success puts the limit
    // straight back to 2.
    Seconds(9);
    EXPECT_EQ(Resolver->CurrencyRateLimitSeconds(), 2);
    EXPECT_GT(Player->GetCurrency("QT")->NextRechargeTime, ServerTimeNow()) << "the server set a new time";
}

/// Counts the applied player-data refreshes that held a binding.
struct RefreshCounter final : Vantle::IDatabaseSubscriber {
    std::string Binding;
    int Count = 0;
    // Looks only at the bindings of the refresh just applied. The comparison adds 0 or 1, so a
    // refresh counts at most once even if it names the binding twice.
    void OnDatabaseRefresh(Vantle::Database& database) override {
        const auto& names = database.LastAppliedBindings;
        Count += std::find(names.begin(), names.end(), Binding) != names.end();
    }
};

TEST_F(GameDataServerTest, MissionsRenewAtMidnight) {
    SignInAndLoad();
    ASSERT_TRUE(Pump([&] { return Menu->DailyMissions.size() >= 5; }, 900));
    // Keeps the first day's mission ids, by which the new collection is told from the old one.
    std::vector<std::string> first;
    for (const auto& [id, m] : Menu->DailyMissions)
        first.push_back(id);
    ASSERT_EQ(Player->VIPLevel, VIPLevels::Basic);
    int unlocked = 0;
    for (const auto& [id, m] : Menu->DailyMissions)
        unlocked += !m.Locked;
    EXPECT_EQ(unlocked, 4) << "a Basic pass opens the Basic slot";

    // Past midnight (the day starts at noon) the collection expires and a new one is chosen.
    Seconds(12 * 3600 + 60);
    // Both conditions are needed: the old list also has five entries, and a list being replaced
    // may lack the old id before it is full again.
    ASSERT_TRUE(Pump(
        [&] { return Menu->DailyMissions.size() >= 5 && !Menu->DailyMissions.contains(first[0]); }, 900));
    EXPECT_FALSE(Player->DailyMissions->HasExpired());
}

TEST_F(GameDataServerTest, ADaysMissionsPayForAFewUnlocks) {
    SignInAndLoad();
    ASSERT_TRUE(Pump([&] { return Menu->DailyMissions.size() >= 5; }, 900));
    // Picks the missions that need no pass: three of the five slots.
    std::vector<std::string> open;
    for (const auto& [id, mission] : Menu->DailyMissions)
        if (mission.VIPLevel == VIPLevels::None) open.push_back(id);
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(Player->CurrentDailyMissionReward.Id, "TC");
    std::optional<std::optional<MissionClaimResult>> claimed;
    // The three are claimed in a single call, so one answer covers them together.
    Player->ClaimMissionReward(open, [&](std::optional<MissionClaimResult> r) { claimed = r; });
    ASSERT_TRUE(Pump([&] { return claimed.has_value(); }));
    ASSERT_TRUE(*claimed && (*claimed)->IsValid);
    ASSERT_TRUE(Refresh(*Player, std::vector<std::string>{"UserReadOnlyData-Missions", "VirtualCurrency"}));
    int coins = Player->GetCurrencyBalance("TC");
    int unlocks = 0;
    // Counts paid tracks that cost at most half the balance, so that two at that price are
    // affordable. With 200 coins a track at 100 counts; with 199 the half rounds down to 99 and it
    // does not.
    for (const auto& [id, track] : Title->Tracks)
        if (track.UnlockCurrencyCost > 0 && track.UnlockCurrencyCost <= coins / 2) ++unlocks;
    EXPECT_GE(coins, Title->Parameters.TrackCurrencyPerThresholdReward);
    EXPECT_GT(unlocks, 0) << "the reward of the three free slots buys at least two tracks";
    // The claim went to the server, but it is the local mirror that must show it, after the
    // refresh above.
    for (const std::string& id : open)
        EXPECT_TRUE(Menu->DailyMissions.at(id).Claimed);
}

TEST_F(GameDataServerTest, MissionsThatCannotBeChosenAreTriedAgainOnlyAtTheNextCheck) {
    SignInAndLoad();
    ASSERT_TRUE(Pump([&] { return Menu->DailyMissions.size() >= 5; }, 900));
    // Title data without templates: no list can be built, and the check must not spin on it.
    Title->Missions.clear();
    // Without a collection the resolver has to choose a new one, and with no templates left it
    // cannot.
    Player->DailyMissions.reset();
    Resolver->ResolveMissions(*Title, *Player);
    // The request for an immediate check stays set after the failure, which is just the state in
    // which a check could repeat in each frame.
    EXPECT_TRUE(Resolver->ResolveMissionsImmediately());
    Seconds(60);
    // One message after a minute means one attempt. The count of two after 300 more seconds shows
    // that the next check came and that it, too, tried once.
    EXPECT_EQ(Capture->Count(Engine::LogType::Error, "Failed to generate a full list of missions"), 1);
    Seconds(300);
    EXPECT_EQ(Capture->Count(Engine::LogType::Error, "Failed to generate a full list of missions"), 2);
}

TEST_F(GameDataServerTest, APassThatLapsesWhileRacingIsNoticedOnce) {
    SignInAndLoad();
    RefreshCounter vip;
    vip.Binding = "VIP";
    // Counting starts here, so the refreshes made while signing in are left out.
    Player->Subscribe(&vip);
    // The pass as this device last saw it ends in a minute and a half; the server knows better.
    for (auto it = Player->VIPSubscriptions.begin(); it != Player->VIPSubscriptions.end(); ++it)
        it.value().Expiration = ServerTimeNow().AddSeconds(90);
    // The expiry was changed by hand, so the values derived from it are worked out again. The
    // resolver is then told, so that it waits for the new end of the pass.
    Player->DeriveAfterRefresh();
    Resolver->VIPStatusChanged();
    Frames(3);
    // With 90 seconds left the pass still counts; it lapses during the next wait of 100.
    ASSERT_EQ(Player->VIPLevel, VIPLevels::Basic);
    Seconds(100);
    EXPECT_EQ(vip.Count, 1);
    EXPECT_EQ(Player->VIPLevel, VIPLevels::Basic) << "the refresh brought the real pass back";
    // More than six days left can only come from the server, as the local copy had been cut to 90
    // seconds.
    EXPECT_GT(Player->ActiveVIP->TimeRemaining().TotalDays(), 6);
    // Now 250 seconds have passed since the change, still short of 300, so a second count would
    // mean the lapse was noticed twice.
    Seconds(150); // well before the binding's own five-minute refresh
    EXPECT_EQ(vip.Count, 1);
    // The counter is a local object, so it leaves the subscriber list before it goes out of scope.
    Player->Unsubscribe(&vip);
}

TEST_F(GameDataServerTest, NothingQueuedForOnePlayerReachesTheNext) {
    SignInAndLoad();
    Player->CompleteTutorial(PlayerData::Tutorials::FTUE_Tickets);
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = true;
    Resolver->QueueSilentPlayerDataWrite({"UserData-Tutorial"});
    Seconds(2); // tried and failed: the names wait for the next pass
    ASSERT_TRUE(Resolver->WriteTaskRunning());
    // The resolver ends with the tutorial name still queued, before the logout. Requests keep
    // failing until the first player is gone, so the write cannot land early and hide a leak.
    Resolver.reset();
    SignIn->Logout();
    Frames(3);
    Vantle::PlayFab::PlayFabErrorHelper::SimulateFailure = false;

    // An empty data folder acts as another device, so the device login starts a different player.
    Engine::DataFolder::Set(Server->Dir.Path / "second-device");
    // Drops the first player's data objects, so no flag set in memory is carried over.
    // SignInAndLoad then fetches new pointers.
    App->_playerData.DestroyInstances();
    SignInAndLoad();
    // Leaves time for a leftover write to reach the server under the new session, if one had
    // survived.
    Seconds(12);
    // Clears the local flags so that the expectation rests on the second player's record on the
    // server.
    Player->CompletedTutorials.clear();
    ASSERT_TRUE(Refresh(*Player, std::vector<std::string>{"UserData-Tutorial"}));
    EXPECT_FALSE(Player->HasCompletedTutorial(PlayerData::Tutorials::FTUE_Tickets));
}

} // namespace
