#include "BackendFixture.h"

#include "../framework/data/DataFixtures.h"
#include "backend/PlayFabDataDatabaseBinding.h"

#include <nlohmann/json.hpp>

using namespace Vantle;
using namespace Vantle::PlayFab;

namespace {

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
        Engine::Object::DestroyImmediate(&Wallet);
        BackendTest::TearDown();
    }

    bool Refresh(std::vector<std::string> names) {
        std::optional<bool> ok;
        Wallet.Refresh(names, [&](bool success) { ok = success; });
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
    ASSERT_TRUE(Refresh({"UserData"}));
    EXPECT_EQ(Capture->Count(Engine::LogType::Error, "No matching field NoSuchField"), 1);

    Wallet.Coins = 40;
    Wallet.Title = "Rookie";
    Wallet.Medals = {1, 2};
    ASSERT_TRUE(Write({"UserData"}));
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
    Wallet.Coins = 7;
    ASSERT_TRUE(Refresh({"UserData", "ReadOnly"}));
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
    EXPECT_FALSE(Write({"ReadOnly"}));
    EXPECT_EQ(
        Capture->Count(Engine::LogType::Exception, "Request type UserReadOnlyData does not support write."),
        1);
}

} // namespace
