/*
 * Checks, mostly over real HTTP on loopback, that the server holds up under bad input, contention,
 * a sudden kill and a taken port. The tests start a server on a temporary folder, act through
 * WireClient, and then compare a later read with what the answers said, since a status alone tells
 * little about stored state. The leaderboard test leaves HTTP out and checks Store directly
 * against a list sorted in memory. Each test makes its own folder, so no stored data passes
 * between them.
 */
#include "ServerTestSupport.h"
#include "server/Gzip.h"
#include "server/Operator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

// What a hostile request must not change: everything the victim's combined read shows.
Json Snapshot(WireClient& c) {
    // Read-only data is fetched again by its own call and replaces the combined copy. LastUpdated
    // is dropped from both maps below, so snapshots differ by keys and values, not by when
    // something was written.
    Json j = c.Combined();
    j["UserReadOnlyData"] = c.Call("GetUserReadOnlyData").Data()["Data"];
    for (auto& [k, v] : j["UserReadOnlyData"].items())
        v.erase("LastUpdated");
    for (auto& [k, v] : j["UserData"].items())
        v.erase("LastUpdated");
    return j;
}

} // namespace

TEST(ServerSafety, HostileRequestsAreRefusedAndChangeNothing) {
    RunningServer s;
    WireClient victim = s.Client(), other = s.Client();
    ASSERT_TRUE(victim.SignIn("victim"));
    ASSERT_TRUE(other.SignIn("other"));
    ASSERT_EQ(
        victim.Call("UpdateUserData", {{"Data", {{"CompletedTutorials", R"({"FTUE_Introduction":true})"}}}})
            .Status,
        200);
    // Taken after the legitimate write above, so the snapshot holds user data that a bad request
    // could damage.
    const Json before = Snapshot(victim);

    // The brackets balance, so this is valid JSON and depth is the only reason to refuse it.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    struct Case {
        const char* what;
        const char* call;
        std::string body;
        // None becomes an empty string, for which Raw sends no ticket header; Forged becomes 64
        // letters that no sign-in handed out.
        enum { None, Victim, Other, Forged } ticket;
        int status;
        // ErrorCode() gives 0 when the body is not JSON or has no code, so a match here also shows
        // that the refusal was a proper JSON error.
        int code;
    };
    // The sizes sit on either side of two limits: three values of 16,000 bytes make a body of
    // about 48 kB that is read and then refused with 400, while a value of 70,000 bytes is refused
    // with 413 for the body itself. In the UTF-8 case, C3 opens a two-byte sequence and 28 cannot
    // continue it.
    const Case cases[] = {
        {"no ticket", "GetUserData", "{}", Case::None, 400, 1074},
        {"forged ticket", "GetUserData", "{}", Case::Forged, 400, 1074},
        {"writing statistics", "UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"XP","Value":99999}]})", Case::Victim, 404, 1131},
        {"writing read-only data", "UpdateUserReadOnlyData", R"({"Data":{"TrackResults":"{}"}})",
         Case::Victim, 404, 1131},
        {"adding currency", "AddUserVirtualCurrency", R"({"VirtualCurrency":"QC","Amount":5000})",
         Case::Victim, 404, 1131},
        {"a name that is no call", "Get-Time", "{}", Case::Victim, 404, 1131},
        {"another player's data", "GetUserReadOnlyData", "{\"PlayFabId\":\"" + victim.PlayerId + "\"}",
         Case::Other, 400, 1000},
        {"a number for a name", "ExecuteCloudScript", R"({"FunctionName":5})", Case::Victim, 400, 1000},
        {"an array for a track", "ExecuteCloudScript",
         R"({"FunctionName":"UnlockTrack","FunctionParameter":{"TrackId":["usa_easy_03"]}})", Case::Victim,
         400, 1000},
        {"a text for a price", "PurchaseItem",
         R"({"ItemId":"QT_Refill","VirtualCurrency":"QC","Price":"50"})", Case::Victim, 400, 1000},
        {"a lower price", "PurchaseItem", R"({"ItemId":"QT_Refill","VirtualCurrency":"QC","Price":1})",
         Case::Victim, 400, 1084},
        {"real money", "PurchaseItem", R"({"ItemId":"VIP_Premium","VirtualCurrency":"RM","Price":499})",
         Case::Victim, 400, 1000},
        {"a negative time", "ExecuteCloudScript",
         R"({"FunctionName":"ExitRace","FunctionParameter":{"RaceType":"Campaign","TrackId":"usa_easy_01","FinishTime":-5,"DeviceId":"victim"}})",
         Case::Victim, 400, 1000},
        {"deep nesting", "UpdateUserData", "{\"Data\":" + deep + "}", Case::Victim, 400, 1000},
        {"bad UTF-8", "UpdateUserData", "{\"Data\":{\"k\":\"\xC3\x28\"}}", Case::Victim, 400, 1000},
        {"not JSON", "UpdateUserData", "Data=1", Case::Victim, 400, 1000},
        {"not an object", "GetUserData", "[1,2]", Case::Victim, 400, 1000},
        {"a number for data", "UpdateUserData", R"({"Data":{"CompletedTutorials":7}})", Case::Victim, 400,
         1000},
        {"a huge key", "UpdateUserData", "{\"Data\":{\"" + std::string(300, 'k') + "\":\"1\"}}", Case::Victim,
         400, 1000},
        {"too much data", "UpdateUserData",
         "{\"Data\":{\"a\":\"" + std::string(16000, 'x') + "\",\"b\":\"" + std::string(16000, 'x') +
             "\",\"c\":\"" + std::string(16000, 'x') + "\"}}",
         Case::Victim, 400, 1000},
        {"an oversized body", "UpdateUserData", "{\"Data\":{\"a\":\"" + std::string(70000, 'x') + "\"}}",
         Case::Victim, 413, 1308},
    };
    for (const Case& c : cases) {
        std::string ticket = c.ticket == Case::Victim   ? victim.Ticket
                             : c.ticket == Case::Other  ? other.Ticket
                             : c.ticket == Case::Forged ? std::string(64, 'a')
                                                        : std::string();
        // Raw sends the body untouched, which Call could not do for text that is not JSON. Every
        // case uses the victim's client, so the ticket alone decides who is asking.
        auto a = victim.Raw(c.call, c.body, ticket);
        EXPECT_EQ(a.Status, c.status) << c.what;
        EXPECT_EQ(a.ErrorCode(), c.code) << c.what;
    }

    // A gzip bomb: small on the wire, far over the cap once inflated.
    std::string bomb = Gzip::Compress("{\"Data\":{\"a\":\"" + std::string(50'000'000, 'x') + "\"}}");
    // Deflate shrinks a run of one byte about a thousandfold, so 50 million bytes come to some 50
    // kB. Without this check, a 413 might merely reflect the size on the wire.
    ASSERT_LT(bomb.size(), 100'000u);
    httplib::Client bomber(s.Server->Url());
    auto res = bomber.Post("/Client/UpdateUserData",
                           {{"X-Authorization", victim.Ticket}, {"Content-Encoding", "gzip"}}, bomb,
                           "application/json");
    // The result is empty if the connection broke, so it must be checked before it is
    // dereferenced; a dropped connection does not count as a refusal.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);

    // A content key is a lookup, never a path.
    httplib::Client raw(s.Server->Url());
    // The last key is the first one percent-encoded, so it turns into a parent path once the query
    // is decoded.
    for (const char* key : {"../server.sqlite", "/etc/passwd", "server.sqlite", "%2e%2e%2fserver.sqlite"}) {
        auto got = raw.Get((std::string("/Content?key=") + key).c_str());
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, 404) << key;
    }

    EXPECT_EQ(Snapshot(victim), before);

    // The same calls, well formed and compressed, are answered.
    httplib::Client gz(s.Server->Url());
    // Shows that gzip itself is accepted; otherwise a server that refused every compressed body
    // would pass the bomb check.
    gz.set_compress(true);
    auto ok = gz.Post("/Client/GetUserData", {{"X-Authorization", victim.Ticket}}, "{}", "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200) << ok->body;
    EXPECT_EQ(Json::parse(ok->body)["data"]["Data"]["CompletedTutorials"]["Value"],
              R"({"FTUE_Introduction":true})");
}

TEST(ServerSafety, ThirtyTwoClientsRacingForOneBalanceNeverOverspendOrClaimTwice) {
    RunningServer s;
    WireClient owner = s.Client();
    ASSERT_TRUE(owner.SignIn("racer"));
    ASSERT_TRUE(
        owner.Cloud("SelectMissions", {{"MissionsData", {{{"MissionId", "races_10"}, {"VIPLevel", 0}}}}})
            .is_object());

    std::atomic<int> bought{0}, claimed{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 32; ++i)
        clients.emplace_back([&] {
            // Each thread has its own connection, so requests overlap instead of queueing on one
            // client, while the shared ticket points them all at one balance.
            WireClient c = s.Client();
            c.Ticket = owner.Ticket;
            if (c.Call("PurchaseItem", {{"ItemId", "QT_Refill"}, {"VirtualCurrency", "QC"}, {"Price", 50}})
                    .Status == 200)
                ++bought;
            // A refused claim may arrive as null from Cloud or as a result whose IsValid is not
            // true; neither is counted.
            Json r = c.Cloud("ClaimMissionReward", {{"MissionIds", {"M1"}}});
            if (!r.is_null() && r["IsValid"] == true) ++claimed;
        });
    for (auto& t : clients)
        t.join();
    // With 500 / 50 = 10, the other 22 of the 32 purchases must be refused. The balances are read
    // as well, because correct answers could still hide a double charge: ten refills of 5 on top
    // of 10 make 60 QT.
    EXPECT_EQ(bought.load(), 10) << "500 QC buys ten refills of 50";
    EXPECT_EQ(claimed.load(), 1);
    Json balances = owner.Combined()["UserVirtualCurrency"];
    EXPECT_EQ(balances["QC"], 0);
    EXPECT_EQ(balances["QT"], 10 + 10 * 5);
    EXPECT_EQ(balances["DP"], 10);
}

TEST(ServerSafety, AfterSigkillUnderLoadEveryAnsweredWriteIsThere) {
    TempDir dir;
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    // The fork comes before this test starts any thread, since a child inherits only the calling
    // thread. The folder already exists, so both processes use the same path. The child must not
    // return from the test body: that would run the TempDir destructor and delete the folder the
    // parent still needs.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFd[0]);
        BackendServerOptions o;
        o.DataDir = dir.Path;
        o.Content = TestContent();
        BackendServer server(o);
        server.Start();
        int port = server.Port();
        // The parent learns the port from here, after Start. _exit skips destructors, so a failed
        // write leaves the folder alone.
        if (write(pipeFd[1], &port, sizeof port) != sizeof port) _exit(3);
        for (;;)
            pause();
    }
    // With the parent's copy of the write end closed, a child that dies early ends the read below
    // with 0 bytes instead of blocking it forever.
    close(pipeFd[1]);
    int port = 0;
    ASSERT_EQ(read(pipeFd[0], &port, sizeof port), ssize_t(sizeof port));
    close(pipeFd[0]);
    const std::string url = "http://127.0.0.1:" + std::to_string(port);

    WireClient setup(url);
    ASSERT_TRUE(setup.SignIn("durable"));
    constexpr int kWriters = 8;
    std::atomic<bool> stop{false};
    std::vector<std::atomic<int>> answered(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            WireClient c(url);
            c.Ticket = setup.Ticket;
            // Each writer has its own key and waits for an answer before sending the next number,
            // so at most one write per writer is unanswered at the kill. answered[w] moves only
            // after a 200.
            for (int n = 1; !stop; ++n) {
                auto a = c.Call("UpdateUserData", {{"Data", {{"w" + std::to_string(w), std::to_string(n)}}}});
                if (a.Status != 200) break;
                answered[w] = n;
            }
        });
    while (*std::min_element(answered.begin(), answered.end()) < 20)
        std::this_thread::yield();
    // The kill comes before stop is set, so the server dies while writers are still sending.
    kill(child, SIGKILL);
    stop = true;
    for (auto& t : writers)
        t.join();
    int status = 0;
    // Waiting makes sure the old process is gone before a new server opens its folder. The check
    // below tells the kill from an exit of the child's own.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The server starts again on the same folder and answers with what it confirmed.
    BackendServerOptions o;
    o.DataDir = dir.Path;
    o.Content = TestContent();
    BackendServer restarted(o);
    restarted.Start();
    WireClient reader(restarted.Url());
    // Account creation is off, so a lost account fails here instead of being replaced by an empty
    // one.
    ASSERT_TRUE(reader.SignIn("durable", false));
    Json data = reader.Call("GetUserData").Data()["Data"];
    // A key missing from the answer reads as 0 through operator[], which fails against the 20 or
    // more answers each writer had.
    std::map<std::string, int> stored;
    for (auto& [key, value] : data.items())
        stored[key] = std::stoi(value["Value"].get<std::string>());
    for (int w = 0; w < kWriters; ++w) {
        // A write may have landed without its answer getting out, never the other way round.
        EXPECT_GE(stored["w" + std::to_string(w)], answered[w]) << "writer " << w;
        // For example, with 37 answered, 37 or 38 may be stored: 36 would be a lost write, and 39
        // was not sent before 38 was answered.
        EXPECT_LE(stored["w" + std::to_string(w)], answered[w] + 1) << "writer " << w;
    }
}

TEST(ServerSafety, LeaderboardPositionsMatchASortedList) {
    TempDir dir;
    Store store(Store::Options{dir.Path / "board.sqlite", 2});
    std::vector<std::pair<int, std::string>> board; // value, id; best first
    store.Write([&](StoreTx& tx) {
        // 7919 shares no factor with 1000, so the 300 ids are distinct and are created out of
        // order: i = 0 gives 1, i = 1 gives 920. Sixteen hex digits and the terminator fill id
        // exactly.
        for (int i = 0; i < 300; ++i) {
            PlayerState p;
            char id[17];
            std::snprintf(id, sizeof id, "%016X", (i * 7919) % 1000 + 1);
            p.Id = id;
            // The values run through 0 to 49 once per 50 players, so each value is shared by six.
            p.Statistics["XP"] = (i * 37) % 50; // many ties
            tx.CreatePlayer(p, 0);
            board.emplace_back(p.Statistics["XP"], p.Id);
        }
    });
    // Pairs compare by value, then by id, so among equal values the greater id comes first. The
    // store must break ties the same way.
    std::sort(board.begin(), board.end(), [](auto& a, auto& b) { return a > b; });
    store.Read([&](StoreTx& tx) {
        for (int at : {0, 1, 2, 150, 298, 299}) {
            auto rows = tx.Around("XP", board[at].second, 5);
            // A window of five starts two places above the player: 150 gives 148, and 0 gives -2,
            // clamped to 0. At the bottom it does not slide up: 299 gives 297, with three places
            // left.
            int first = std::clamp(at - 2, 0, int(board.size()) - 1);
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows[0].Position, first) << at;
            for (const BoardRow& r : rows) {
                EXPECT_EQ(r.PlayerId, board[r.Position].second) << at;
                EXPECT_EQ(r.Value, board[r.Position].first) << at;
            }
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                                    [&](const BoardRow& r) { return r.PlayerId == board[at].second; }));
        }
        auto top = tx.Top("XP", 10, 20);
        ASSERT_EQ(top.size(), 20u);
        for (const BoardRow& r : top)
            EXPECT_EQ(r.PlayerId, board[r.Position].second);
        EXPECT_TRUE(tx.Around("XP", "NOBODY", 5).empty());
    });
}

// A second server on a port that is taken says so in one line, and the first keeps serving.
TEST(ServerSafety, APortInUseIsRefusedInOneClearLine) {
    RunningServer first;
    TempDir other;
    BackendServerOptions o;
    // A separate folder leaves the port as the only thing the two servers compete for.
    o.DataDir = other.Path;
    o.Content = TestContent();
    o.Port = first.Server->Port();
    try {
        BackendServer second(o);
        second.Start();
        FAIL() << "a second server started on a taken port";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(
            message.find("cannot listen on 127.0.0.1:" + std::to_string(o.Port) + ": the port is in use"),
            std::string::npos)
            << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    // Status 0 means no HTTP answer at all. This client has not signed in, so any status, even a
    // refusal, shows that the first server is alive.
    EXPECT_NE(first.Client().Call("GetTime").Status, 0) << "the first server stopped answering";
}
