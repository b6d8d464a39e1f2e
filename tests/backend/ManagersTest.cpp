#include "BackendFixture.h"

#include "backend/PlayFabLeaderboardManager.h"
#include "backend/PlayFabPlayerProfile.h"
#include "backend/PlayFabStoreManager.h"
#include "server/Operator.h"
#include "server/Store.h"
#include "server/StoreTx.h"

using namespace Vantle;
using namespace Vantle::PlayFab;
using Conn = PlayFabDataDatabaseConnection;
using Rows = PlayFabLeaderboardManager::Rows;

namespace {

class ManagersTest : public Vantle::Testing::BackendTest {
protected:
    struct Probe : Conn {
        using Conn::ProcessReadRequests;
    };

    void SetUp() override {
        BackendTest::SetUp();
        Boards._databaseConnection = Engine::Handle<Conn>(&Connection);
        Profile._databaseConnection = Engine::Handle<Conn>(&Connection);
    }

    /// What the connection's interval would do: hand over the queued reads.
    void Flush() {
        std::vector<Conn::Request> reads = std::move(Connection.ReadRequests);
        Connection.ReadRequests.clear();
        Connection.ProcessReadRequests(std::move(reads));
    }
    void Settle(const std::function<bool()>& done) {
        Flush();
        Pump(done);
    }

    /// Players with a statistic, written straight into the server's store.
    void Rank(const std::vector<std::pair<std::string, int>>& scores) {
        Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server->Dir.Path)});
        for (const auto& [device, value] : scores) {
            std::string id = SignIn(device);
            store.Write([&](Tandor::StoreTx& tx) {
                Tandor::PlayerState p = tx.LoadPlayer(id);
                p.Statistics["Score"] = value;
                tx.SavePlayer(p, Tandor::Testing::kNoon);
            });
        }
    }
    void Advance(int seconds) { Server->Clock.Advance(seconds); }

    Probe Connection;
    PlayFabLeaderboardManager Boards;
    PlayFabPlayerProfile Profile;
};

TEST_F(ManagersTest, LeaderboardQueriesShareOneRequestAndACacheThatExpires) {
    Rank({{"a", 30}, {"b", 20}, {"c", 10}});
    std::vector<const Rows*> answers;
    auto keep = [&](const Rows* rows) { answers.push_back(rows); };
    Boards.GetLeaderboard("Score", 0, 3, -1, keep);
    Boards.GetLeaderboard("Score", 0, 3, -1, keep);
    size_t sent = Client().Sent();
    Settle([&] { return answers.size() == 2; });
    EXPECT_EQ(Client().Sent() - sent, 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0], answers[1]) << "both callers get the cached list itself";
    ASSERT_EQ(answers[0]->size(), 3u);
    EXPECT_EQ((*answers[0])[0].StatValue, 30);

    struct Case {
        int Seconds;
        bool Sends;
    };
    for (Case c : {Case{299, false}, Case{2, true}}) {
        Advance(c.Seconds);
        sent = Client().Sent();
        Boards.GetLeaderboard("Score", 0, 3, -1, keep);
        Settle([&] { return answers.size() >= 3; });
        EXPECT_EQ(Client().Sent() - sent, c.Sends ? 1u : 0u) << "after " << c.Seconds << " s more";
        answers.resize(2);
    }
}

TEST_F(ManagersTest, QueriesThatSwapStartAndCountKeepTheirOwnRows) {
    Rank({{"a", 30}, {"b", 20}, {"c", 10}});
    const Rows* oneFromTwo = nullptr;
    const Rows* twoFromOne = nullptr;
    Boards.GetLeaderboard("Score", 2, 1, -1, [&](const Rows* r) { oneFromTwo = r; });
    Boards.GetLeaderboard("Score", 1, 2, -1, [&](const Rows* r) { twoFromOne = r; });
    Settle([&] { return oneFromTwo && twoFromOne; });
    ASSERT_TRUE(oneFromTwo && twoFromOne);
    EXPECT_EQ(oneFromTwo->size(), 1u);
    EXPECT_EQ(twoFromOne->size(), 2u);
    EXPECT_EQ(Boards.EntryCount(), 2u);
}

TEST_F(ManagersTest, AFailedQueryAnswersEveryWaiterWithNothingAndCachesNothing) {
    SignIn("a");
    std::string url = Client().ServerUrl;
    Client().ServerUrl.clear();
    int nothing = 0;
    for (int i = 0; i < 2; ++i)
        Boards.GetLeaderboardAroundPlayer("Score", "", 1, -1,
                                          [&](const Rows* r) { nothing += r == nullptr; });
    Settle([&] { return nothing == 2; });
    EXPECT_EQ(nothing, 2);
    Client().ServerUrl = url;
    const Rows* rows = nullptr;
    Boards.GetLeaderboardAroundPlayer("Score", "", 1, -1, [&](const Rows* r) { rows = r; });
    Settle([&] { return rows != nullptr; });
    EXPECT_NE(rows, nullptr) << "the next query asks again";
}

TEST_F(ManagersTest, ClearingAnswersWaitersOnceAndDropsTheLateAnswer) {
    Rank({{"a", 30}});
    int calls = 0;
    const Rows* got = reinterpret_cast<const Rows*>(1);
    Boards.GetLeaderboard("Score", 0, 1, -1, [&](const Rows* r) {
        ++calls;
        got = r;
    });
    Flush();
    Boards.ClearCaches();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    Frames(3);
    EXPECT_EQ(calls, 1) << "the answer of a cleared query reaches no one";
    EXPECT_EQ(Boards.EntryCount(), 0u);
}

TEST_F(ManagersTest, InvalidatingAStatisticDropsEveryVersionOfItAndNothingElse) {
    Rank({{"a", 30}});
    int answered = 0;
    auto count = [&](const Rows*) { ++answered; };
    Boards.GetLeaderboard("Score", 0, 1, -1, count);
    Boards.GetLeaderboard("Score", 0, 1, 0, count);
    Boards.GetLeaderboard("Other", 0, 1, -1, count);
    Settle([&] { return answered == 3; });
    Boards.InvalidateCachedLeaderboardsWithStatistic("Score", 0);
    EXPECT_EQ(Boards.EntryCount(), 2u);
    Boards.InvalidateCachedLeaderboardsWithStatistic("Score", -1);
    EXPECT_EQ(Boards.EntryCount(), 1u);
}

TEST_F(ManagersTest, ProfileRefreshReadsProfileAndAccountAndKeepsThemOnAWrongAnswer) {
    std::string id = SignIn("driver");
    std::optional<bool> ok;
    Profile.Refresh([&](bool r) { ok = r; });
    Settle([&] { return ok.has_value(); });
    ASSERT_TRUE(ok.value_or(false));
    EXPECT_TRUE(Profile.IsValid());
    EXPECT_EQ(Profile.Id(), id);
    EXPECT_FALSE(Profile.HasLoginIdentity(LoginProvider::Facebook));

    // An answer of another shape: the request's own completion with a list.
    ok.reset();
    Profile.Refresh([&](bool r) { ok = r; });
    ASSERT_EQ(Connection.ReadRequests.size(), 1u);
    Connection.ReadRequests.front()->OnComplete(std::string("[1, 2]"));
    EXPECT_EQ(ok, false);
    EXPECT_TRUE(Profile.IsValid());
    EXPECT_TRUE((Capture->Count(Engine::LogType::Error, "Mismatched request data type array.") > 0));
    Connection.ReadRequests.clear();
}

TEST_F(ManagersTest, DisplayNamesFollowTheLengthRulesBeforeAnythingIsSent) {
    std::string id = SignIn("namer");
    Profile.Profile = PlayerProfileModel{id, "", {}, {}};
    using E = PlayFabPlayerProfile::ProfileNameError;
    EXPECT_EQ(Profile.DisplayName(), id);
    struct Case {
        std::string Name;
        E Expected;
    };
    for (const Case& c : {Case{id, E::NameMatchesExisting}, Case{"ab", E::NameValidation},
                          Case{std::string(26, 'x'), E::NameValidation}, Case{"", E::NameValidation},
                          Case{"abc", E::None}, Case{std::string(25, 'y'), E::None}}) {
        std::optional<E> result;
        Profile.SetDisplayName(c.Name, [&](E e, const std::optional<PlayFabError>&) { result = e; });
        Pump([&] { return result.has_value(); });
        EXPECT_EQ(result, c.Expected) << "'" << c.Name << "'";
    }
}

TEST_F(ManagersTest, TagsMatchAtTheEndOfTheirValueOnly) {
    PlayerProfileModel p;
    p.Tags = {{"title.TANDOR.DisplayNameReviewTag"}};
    EXPECT_TRUE(ProfileExtensions::HasTag(p, "DisplayNameReviewTag"));
    p.Tags = {{"title.TANDOR.DisplayNameReviewTagged"}};
    EXPECT_FALSE(ProfileExtensions::HasTag(p, "DisplayNameReviewTag"));
    EXPECT_FALSE(Profile.HasLoginIdentity(LoginProvider::Device));
    EXPECT_TRUE((Capture->Count(Engine::LogType::Error, "No support yet added for Provider: Device") > 0));
}

class StoreTest : public ManagersTest {
protected:
    /// The shipped catalogue with the store "S" pricing the refill apart from the catalogue.
    void SetUp() override {
        ManagersTest::SetUp();
        Tandor::ServerContent content = Tandor::Testing::TestContent();
        content.Store.Stores["S"] = {Tandor::StoreEntry{"QT_Refill", {{"QC", 30}}, {}, 1}};
        ClockScope.reset();
        Server.emplace(std::move(content));
        ClockScope.emplace(Server->Clock);
        Client().CloseConnections();
        Client().ServerUrl = Server->Server->Url();
    }
    bool Refresh() {
        std::optional<bool> ok;
        Manager.RefreshCatalog([&](bool r) { ok = r; });
        Pump([&] { return ok.has_value(); });
        return ok.value_or(false);
    }
    PlayFabStoreManager::PurchaseResult Buy(const std::string& currency, const std::string& store) {
        std::optional<PlayFabStoreManager::PurchaseResult> result;
        Manager.PurchaseItem("QT_Refill", currency, store,
                             [&](PlayFabStoreManager::PurchaseResult r, const auto&) { result = r; });
        Pump([&] { return result.has_value(); });
        return result.value_or(PlayFabStoreManager::PurchaseResult::UnknownError);
    }
    PlayFabStoreManager Manager;
};

TEST_F(StoreTest, TheCatalogueIsValidForItsDurationAndReadsPricesAndCustomData) {
    SignIn("shopper");
    EXPECT_FALSE(Manager.IsCatalogValid());
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(Manager.IsCatalogValid());
    const auto* refill = Manager.GetCatalogItem("QT_Refill");
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(refill->Price("QC"), 50u);
    ASSERT_TRUE(refill->CustomData);
    EXPECT_EQ(refill->CustomData->at("HeaderStringId"), "STORE_TICKET_REFILL_HEADER");
    EXPECT_EQ(refill->Price("TC"), 0u);
    EXPECT_TRUE((Capture->Count(Engine::LogType::Error, "Missing price for Currency Id: TC") > 0));
    Advance(301);
    EXPECT_FALSE(Manager.IsCatalogValid());
}

TEST_F(StoreTest, ARefreshWithADuplicateItemKeepsTheOldCopyAndAnswersFalse) {
    SignIn("shopper");
    ASSERT_TRUE(Refresh());
    Tandor::ServerContent content = Tandor::Testing::TestContent();
    content.Store.Items.push_back(content.Store.Items.front());
    content.Store.Items.erase(content.Store.Items.begin() + 1); // and one item fewer
    ClockScope.reset();
    Server.emplace(std::move(content));
    ClockScope.emplace(Server->Clock);
    Client().CloseConnections();
    Client().ServerUrl = Server->Server->Url();
    SignIn("shopper");
    size_t before = Manager.GetCatalog().size();
    EXPECT_FALSE(Refresh());
    EXPECT_EQ(Manager.GetCatalog().size(), before);
    EXPECT_TRUE(Manager.IsCatalogValid());
}

TEST_F(StoreTest, PurchasesPayTheStorePriceAndNeverRealMoney) {
    SignIn("shopper");
    auto wire = Server->Client();
    ASSERT_TRUE(wire.SignIn("shopper"));
    const int start = wire.Balance("QC");
    ASSERT_TRUE(Refresh());
    std::optional<bool> stored;
    Manager.RefreshStore("S", [&](bool r) { stored = r; });
    Pump([&] { return stored.has_value(); });
    ASSERT_TRUE(Manager.HasStore("S"));
    EXPECT_EQ(Manager.GetStoreItem("S", "QT_Refill")->Price("QC"), 30u);

    size_t sent = Client().Sent();
    EXPECT_EQ(Buy("RM", ""), PlayFabStoreManager::PurchaseResult::InvalidPurchaseError);
    EXPECT_EQ(Client().Sent(), sent);
    EXPECT_EQ(Buy("QC", "S"), PlayFabStoreManager::PurchaseResult::Success);
    EXPECT_EQ(wire.Balance("QC"), start - 30) << "the store's price, not the catalogue's";
    EXPECT_EQ(Buy("QC", ""), PlayFabStoreManager::PurchaseResult::Success);
    EXPECT_EQ(wire.Balance("QC"), start - 80);
    EXPECT_EQ(Buy("TC", ""), PlayFabStoreManager::PurchaseResult::PlayFabServiceError)
        << "no price in that currency";
}

} // namespace
