#include "BackendFixture.h"

#include "backend/PlayFabDataDatabaseConnection.h"

#include <nlohmann/json.hpp>

using namespace Vantle;
using namespace Vantle::PlayFab;
using Conn = PlayFabDataDatabaseConnection;
using Json = nlohmann::json;

namespace {

/// Hands batches to the connection directly, as the framework's interval would, and counts the
/// calls the client has in flight.
class ConnectionTest : public Vantle::Testing::BackendTest {
protected:
    struct Probe : Conn {
        using Conn::ProcessReadRequests;
        using Conn::ProcessWriteRequests;
    };

    template <class T>
    std::shared_ptr<T> Make(std::vector<std::optional<std::string>>& answers) {
        auto r = std::make_shared<T>();
        size_t slot = answers.size();
        answers.emplace_back("unanswered");
        r->OnComplete = [&answers, slot](std::optional<std::string> a) { answers[slot] = std::move(a); };
        return r;
    }
    static bool Answered(const std::vector<std::optional<std::string>>& answers) {
        for (const auto& a : answers)
            if (a && *a == "unanswered") return false;
        return true;
    }

    Probe Connection;
};

TEST_F(ConnectionTest, PlainReadsOfOneTickShareOneCombinedRead) {
    SignIn("reader");
    std::vector<std::optional<std::string>> answers;
    auto title = Make<Conn::DataRequest>(answers);
    title->RequestType = DataRequestType::TitleData;
    title->Keys = {"Tracks", "Regions"};
    auto title2 = Make<Conn::DataRequest>(answers);
    title2->RequestType = DataRequestType::TitleData;
    title2->Keys = {"Regions", "Tiers"};
    auto readOnly = Make<Conn::DataRequest>(answers);
    readOnly->RequestType = DataRequestType::UserReadOnlyData;
    auto inventory = Make<Conn::InventoryRequest>(answers);
    const size_t sentBefore = Client().Sent();
    Connection.ProcessReadRequests({title, title2, readOnly, inventory});
    EXPECT_EQ(Client().Sent() - sentBefore, 1u);
    Pump([&] { return Answered(answers); });
    ASSERT_TRUE(answers[0]);
    for (const auto& a : answers)
        EXPECT_EQ(a, answers[0]) << "every merged read gets the same payload";
    Json payload = Json::parse(*answers[0]);
    EXPECT_TRUE(payload.contains("UserVirtualCurrency")) << payload.dump();
    EXPECT_TRUE(payload.contains("UserReadOnlyData"));
    EXPECT_TRUE(payload.contains("TitleData"));
}

TEST_F(ConnectionTest, LeaderboardsAndSingleReadsGoAlone) {
    SignIn("reader");
    std::vector<std::optional<std::string>> answers;
    auto user = Make<Conn::DataRequest>(answers);
    user->RequestType = DataRequestType::UserData;
    auto board = Make<Conn::LeaderboardRequest>(answers);
    board->BodyJson = R"({"StatisticName":"Rating","StartPosition":0,"MaxResultsCount":10})";
    const size_t sentBefore = Client().Sent();
    Connection.ProcessReadRequests({user, board});
    EXPECT_EQ(Client().Sent() - sentBefore, 2u);
    Pump([&] { return Answered(answers); });
    ASSERT_TRUE(answers[0]);
    EXPECT_TRUE(Json::parse(*answers[0]).contains("Data"));
    ASSERT_TRUE(answers[1]) << "leaderboard answered";
    EXPECT_TRUE(Json::parse(*answers[1]).is_array());
}

TEST_F(ConnectionTest, AFailedCombinedReadAnswersEveryRequestWithNothing) {
    std::vector<std::optional<std::string>> answers;
    auto user = Make<Conn::DataRequest>(answers);
    auto inventory = Make<Conn::InventoryRequest>(answers);
    Connection.ProcessReadRequests({user, inventory}); // nobody signed in
    Pump([&] { return Answered(answers); });
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], std::nullopt);
}

TEST_F(ConnectionTest, WritesGoOneByOneAndRefusedKindsDoNotStopTheRest) {
    SignIn("writer");
    std::vector<std::optional<std::string>> answers;
    auto readOnly = Make<Conn::DataRequest>(answers);
    readOnly->RequestType = DataRequestType::UserReadOnlyData;
    auto stats = Make<Conn::PlayerStatisticsRequest>(answers);
    auto write = Make<Conn::DataRequest>(answers);
    write->Data = {{"Tutorial", R"({"Done":true})"}};
    Connection.ProcessWriteRequests({readOnly, stats, write});
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_EQ(
        Capture->Count(Engine::LogType::Exception, "Unimplemented write request type UserReadOnlyData."), 1);
    Pump([&] { return Answered(answers); });
    EXPECT_EQ(answers[2], std::optional<std::string>("true"));

    std::vector<std::optional<std::string>> read;
    auto back = Make<Conn::DataRequest>(read);
    back->Keys = {"Tutorial"};
    Connection.ProcessReadRequests({back});
    Pump([&] { return Answered(read); });
    ASSERT_TRUE(read[0]);
    EXPECT_EQ(Json::parse(*read[0])["Data"]["Tutorial"]["Value"], R"({"Done":true})");
}

TEST(ConnectionMerging, ListsUniteInOrderAndConstraintsUniteFlags) {
    EXPECT_EQ(Conn::MergeList({"a", "b"}, {"b", "c"}), (std::vector<std::string>{"a", "b", "c"}));
    ProfileConstraints a, b;
    a.ShowTags = true;
    b.ShowDisplayName = true;
    auto m = Conn::MergeProfileConstraints(a, b);
    EXPECT_TRUE(m.ShowTags && m.ShowDisplayName && !m.ShowCreated);
}

} // namespace
