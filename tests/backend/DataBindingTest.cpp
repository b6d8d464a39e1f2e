/*
 * Checks the bindings that carry values between a database object's fields and the backend: player
 * data, title data, currencies and statistics. A Refresh or Write on the database queues requests
 * on the connection, ProcessRequests sends them, and the callback arrives while Pump runs frames,
 * so a round trip needs these steps in this order. Other checks skip the server and hand JSON
 * straight to TryDeserialize.
 */
#include "BackendFixture.h"

#include "../framework/data/DataFixtures.h"
#include "backend/PlayFabDataDatabaseBinding.h"

#include <nlohmann/json.hpp>

using namespace Vantle;
using namespace Vantle::PlayFab;

namespace {

// Fills the inherited settings from code. In a mapping the backend key comes first and the field
// second: {"Tracks", "Title"} reads the key Tracks into the field Title.
class Binding final : public PlayFabDataDatabaseBinding {
public:
    void Configure(std::string name, PlayFabDataDatabaseConnection& connection, DataRequestType type,
                   std::vector<DataKey> mappings) {
        _name = std::move(name);
        _connection = &connection;
        _requestType = type;
        _dataMappings = std::move(mappings);
    }
};

class DataBindingTest : public Vantle::Testing::BackendTest {
protected:
    // Counts batches, not requests: two requests handed over together raise the count by one. The
    // base call must stay, as it does the real read that leads to an answer.
    struct Connection final : PlayFabDataDatabaseConnection {
        int ReadBatches = 0;
        void ProcessReadRequests(std::vector<Request> requests) override {
            ++ReadBatches;
            PlayFabDataDatabaseConnection::ProcessReadRequests(std::move(requests));
        }
    };

    void SetUp() override {
        BackendTest::SetUp();
        DataTests::RegisterTypes();
    }
    void TearDown() override {
        // Done while the server and the client are still up, before the base fixture takes them
        // down.
        Engine::Object::DestroyImmediate(&Wallet);
        BackendTest::TearDown();
    }

    // The optional keeps "no answer yet" apart from "answered false" while pumping. The result
    // merges them: false means a failed refresh or no answer within Pump's frame limit.
    bool Refresh(std::vector<std::string> names) {
        std::optional<bool> ok;
        Wallet.Refresh(names, [&](bool success) { ok = success; });
        // Sends what Refresh has just queued; the helper does not count on frames to do it.
        Conn.ProcessRequests(1.0f);
        Pump([&] { return ok.has_value(); });
        return ok.value_or(false);
    }
    bool Write(std::vector<std::string> names) {
        std::optional<bool> ok;
        Wallet.Write(names, [&](bool success) { ok = success; });
        Conn.ProcessRequests(1.0f);
        Pump([&] { return ok.has_value(); });
        return ok.value_or(false);
    }

    // Members are destroyed in reverse order, so the wallet goes before the bindings it points to,
    // and the bindings before their connection. Keep this order.
    Connection Conn;
    Binding User, ReadOnly;
    DataTests::Wallet Wallet;
};

TEST_F(DataBindingTest, UserDataRoundTripsAndMissingKeysGiveDefaults) {
    SignIn("binder");
    User.Configure("UserData", Conn, DataRequestType::UserData,
                   {{"Coins", "Coins"}, {"Title", "Title"}, {"Medals", "Medals"}, {"Ghost", "NoSuchField"}});
    Wallet.Configure("Wallet", {&User});
    Wallet.OnEnable();
    // The mapping to a field that does not exist is logged as an error but does not fail the
    // refresh; the other mappings still work.
    ASSERT_TRUE(Refresh({"UserData"}));
    EXPECT_EQ(Capture->Count(Engine::LogType::Error, "No matching field NoSuchField"), 1);

    Wallet.Coins = 40;
    Wallet.Title = "Rookie";
    Wallet.Medals = {1, 2};
    ASSERT_TRUE(Write({"UserData"}));
    // Wiped locally, so the 40 and the {1, 2} checked below can have come only from the server.
    Wallet.Coins = 0;
    Wallet.Medals.clear();
    ASSERT_TRUE(Refresh({"UserData"}));
    EXPECT_EQ(Wallet.Coins, 40);
    EXPECT_EQ(Wallet.Title, "Rookie");
    EXPECT_EQ(Wallet.Medals, (std::vector<int>{1, 2}));
}

TEST_F(DataBindingTest, TwoBindingsOfOneTickAreOneCombinedRead) {
    SignIn("binder");
    User.Configure("UserData", Conn, DataRequestType::UserData, {{"Coins", "Coins"}});
    ReadOnly.Configure("ReadOnly", Conn, DataRequestType::UserReadOnlyData, {{"Tracks", "Title"}});
    Wallet.Configure("Wallet", {&User, &ReadOnly});
    Wallet.OnEnable();
    // A value that differs from the default, so the 0 below shows that the read really replaced
    // it.
    Wallet.Coins = 7;
    ASSERT_TRUE(Refresh({"UserData", "ReadOnly"}));
    // Both requests were queued before the single ProcessRequests call, so they leave as one
    // batch.
    EXPECT_EQ(Conn.ReadBatches, 1);
    EXPECT_EQ(Wallet.Coins, 0) << "a key the player does not have reads as the default";
}

TEST_F(DataBindingTest, ReadOnlyDataCannotBeWrittenAndAFailedReadAnswersFalse) {
    ReadOnly.Configure("ReadOnly", Conn, DataRequestType::UserReadOnlyData, {{"Tracks", "Title"}});
    Wallet.Configure("Wallet", {&ReadOnly});
    Wallet.OnEnable();
    EXPECT_FALSE(Refresh({"ReadOnly"})) << "nobody signed in";
    SignIn("binder");
    ASSERT_TRUE(Refresh({"ReadOnly"}));
    // The same binding has just been read successfully, so the refusal concerns writing alone, and
    // the logged exception names the request type.
    EXPECT_FALSE(Write({"ReadOnly"}));
    EXPECT_EQ(
        Capture->Count(Engine::LogType::Exception, "Request type UserReadOnlyData does not support write."),
        1);
}

TEST_F(DataBindingTest, AnAnswerOfTheOtherKindFailsInsteadOfResettingTheFields) {
    Binding title;
    title.Configure("Title", Conn, DataRequestType::TitleData, {{"Name", "Title"}});
    User.Configure("UserData", Conn, DataRequestType::UserData, {{"Name", "Title"}});
    // Title data holds plain strings, while user data wraps each one in an object with a Value.
    // The string is itself JSON, hence the escaped inner quotes: "\"Rookie\"" decodes to the text
    // Rookie.
    EXPECT_TRUE(title.TryDeserialize(R"({"Data":{"Name":"\"Rookie\""}})", {}));
    EXPECT_TRUE(User.TryDeserialize(R"({"Data":{"Name":{"Value":"\"Rookie\""}}})", {}));
    EXPECT_TRUE(User.TryDeserialize(R"({"Data":{}})", {})) << "an empty map fits either kind";

    // The same two answers with the bindings swapped. Each is refused, and the log names the
    // binding's request type and the kind of answer it got.
    EXPECT_FALSE(User.TryDeserialize(R"({"Data":{"Name":"\"Rookie\""}})", {}));
    EXPECT_FALSE(title.TryDeserialize(R"({"Data":{"Name":{"Value":"\"Rookie\""}}})", {}));
    EXPECT_EQ(Capture->Count(Engine::LogType::Exception,
                             "Unsupported request type UserData for GetTitleDataResult."),
              1);
    EXPECT_EQ(Capture->Count(Engine::LogType::Exception,
                             "Unsupported request type TitleData for GetUserDataResult."),
              1);
}

} // namespace

#include "backend/PlayFabInventoryDatabaseBinding.h"

namespace {

// The strings given to the field table are the names by which members are found, so a member left
// out of Describe cannot be filled by name.
struct Currency {
    std::string Id;
    int Balance = 0;
    int RechargeMax = 0;
    std::string RechargeTime;
    int SecondsToRecharge = 0;
    static void Describe(Engine::FieldTable<Currency>& fields) {
        fields.Add("Id", &Currency::Id);
        fields.Add("Balance", &Currency::Balance);
        fields.Add("RechargeMax", &Currency::RechargeMax);
        fields.Add("RechargeTime", &Currency::RechargeTime);
        fields.Add("SecondsToRecharge", &Currency::SecondsToRecharge);
    }
};

class Purse final : public Vantle::Database {
public:
    std::map<std::string, Currency> VirtualCurrency;
    std::map<std::string, int> Statistics;
    void Configure(std::vector<Vantle::DatabaseBinding*> bindings) {
        _name = "Purse";
        // Bindings are appended, so a second call would add to the list rather than replace it.
        for (auto* b : bindings)
            _bindings.push_back(b);
    }
    static void Describe(Engine::FieldTable<Purse>& fields) {
        fields.Base<Vantle::Database>();
        fields.Add("VirtualCurrency", &Purse::VirtualCurrency);
        fields.Add("Statistics", &Purse::Statistics);
    }
};

class Inventory final : public PlayFabInventoryDatabaseBinding {
public:
    void Configure(PlayFabDataDatabaseConnection& c) {
        _name = "VirtualCurrency";
        _connection = &c;
        // Must equal the name under which Purse describes its map, because the binding finds the
        // field by this text.
        _currencyField = "VirtualCurrency";
    }
};

// The target field is a parameter so that a test can also name one that Purse does not have.
class Stats final : public PlayFabPlayerStatisticsDatabaseBinding {
public:
    void Configure(PlayFabDataDatabaseConnection& c, std::string field) {
        _name = "Statistics";
        _connection = &c;
        _mappingField = std::move(field);
    }
};

TEST_F(DataBindingTest, CurrenciesAndStatisticsArriveInTheSameCombinedRead) {
    Engine::RegisterAsset<Purse>("Tests.Purse");
    SignIn("purse");
    Inventory inventory;
    Stats stats;
    inventory.Configure(Conn);
    stats.Configure(Conn, "Statistics");
    Purse purse;
    purse.Configure({&inventory, &stats});
    purse.OnEnable();
    std::optional<bool> ok;
    // The fixture's Refresh helper works on the wallet, so the same steps are written out here for
    // the purse.
    purse.Refresh(std::vector<std::string>{"VirtualCurrency", "Statistics"}, [&](bool s) { ok = s; });
    Conn.ProcessRequests(1.0f);
    Pump([&] { return ok.has_value(); });
    EXPECT_TRUE(ok.value_or(false));
    EXPECT_EQ(Conn.ReadBatches, 1);
    // Checked first and fatally, because the subscripts below would insert an empty currency for a
    // missing key.
    ASSERT_TRUE(purse.VirtualCurrency.contains("QT")) << "a new player holds tickets";
    EXPECT_EQ(purse.VirtualCurrency["QT"].Id, "QT");
    EXPECT_GT(purse.VirtualCurrency["QT"].Balance, 0);

    std::optional<bool> wrote;
    inventory.Write(purse, [&](bool s) { wrote = s; });
    // No frames are pumped before this check: the refusal must arrive inside the Write call
    // itself.
    EXPECT_EQ(wrote, false);
    Engine::Object::DestroyImmediate(&purse);
}

TEST_F(DataBindingTest, StatisticsNeedAMapField) {
    Stats stats;
    stats.Configure(Conn, "Missing");
    Purse purse;
    purse.Configure({&stats});
    purse.OnEnable();
    // Gives the binding its target by hand, since no refresh runs in this test.
    stats.Prepare(purse);
    // Succeeds although the field Missing does not exist; the bad mapping matters once there is a
    // statistic to store, as with Rating below.
    EXPECT_TRUE(stats.TryDeserialize(R"({"Statistics":[]})", {})) << "no statistics: nothing changes";
    EXPECT_FALSE(stats.TryDeserialize(R"({"Statistics":[{"StatisticName":"Rating","Value":3}]})", {}));
    EXPECT_EQ(Capture->Count(Engine::LogType::Exception, "MappingField 'Missing' does not map"), 1);
    // Valid JSON, but an array where an object is expected: the answer is false, not an exception
    // that escapes.
    EXPECT_FALSE(stats.TryDeserialize("[1]", {}));
    Engine::Object::DestroyImmediate(&purse);
}

} // namespace
