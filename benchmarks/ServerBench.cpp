// The backend server under load: 100,000 accounts, 32 clients over loopback HTTP.
#include "server/BackendServer.h"
#include "server/LoopbackClient.h"
#include "server/PlayerRules.h"
#include "server/Secrets.h"
#include "server/Store.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace {

using Json = nlohmann::ordered_json;
using namespace Tandor;

// Must stay a multiple of the 5000 accounts written per batch, or the last batch would create more
// than this.
constexpr int kAccounts = 100'000;
constexpr int kClients = 32;

// The state the server benchmarks share: a filled database in a temporary folder, a running server
// over it and one session ticket per client.
struct World {
    std::filesystem::path Dir;
    std::unique_ptr<BackendServer> Server;
    std::vector<std::string> Tickets; // one signed-in account per client
    std::string MiddlePlayer;

    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tandor-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern ends up holding the real folder name.
        Dir = mkdtemp(pattern.data());
        ServerContent content =
            ServerContent::Load(std::filesystem::path(TANDOR_SOURCE_DIR) / "content" / "server");
        Engine::SystemClock clock;
        {
            // The block closes this store before the server below starts on the same data folder.
            Store store(Store::Options{BackendServer::DatabaseFile(Dir), 1, 1});
            // The time is read once, so all seeded accounts get the same creation time.
            const RuleContext ctx{content.Title, content.Settings, clock.UtcNow().ToUnixMilliseconds()};
            // Grouping the accounts makes 20 writes instead of 100,000, which keeps the setup
            // short.
            for (int batch = 0; batch < kAccounts; batch += 5000)
                store.Write([&](StoreTx& tx) {
                    for (int i = batch; i < batch + 5000; ++i) {
                        PlayerState p;
                        char id[17];
                        // Sixteen hexadecimal digits and the terminator fill the 17 bytes; i = 0
                        // gives 0000000000100000.
                        std::snprintf(id, sizeof id, "%016X", 0x100000 + i);
                        p.Id = id;
                        p.DisplayName = "Driver " + std::to_string(i);
                        PlayerRules::InitNewAccount(p, ctx, Secrets::RandomHex(8));
                        // 7919 shares no factor with 250,000, so no two seeded accounts have the
                        // same XP, and the order of XP differs from the order of ids. The largest
                        // product, about 792 million, still fits an int.
                        p.Statistics["XP"] = (i * 7919) % 250'000;
                        // Subtracting from the largest 32-bit signed value turns a smaller number
                        // into a larger statistic: i = 0 gives 2147438647, i = 1 gives 2147438616.
                        // Values repeat after 15,000 accounts, so this statistic has ties.
                        p.Statistics["usa_easy_01"] = 2147483647 - (45000 + (i * 31) % 15000);
                        tx.CreatePlayer(p, ctx.NowMs);
                    }
                });
        }
        char middle[17];
        // Must use the same format and offset as the seeding loop, or the id matches no account.
        // This is i = 50,000, id 000000000010C350: the middle by id, with an XP of 200,000.
        std::snprintf(middle, sizeof middle, "%016X", 0x100000 + kAccounts / 2);
        MiddlePlayer = middle;
        BackendServerOptions o;
        o.DataDir = Dir;
        // content can be moved from only here, after the seeding that reads it.
        o.Content = std::move(content);
        Server = std::make_unique<BackendServer>(o);
        Server->Start();
        LoopbackClient client(Server->Url());
        // These sign-ins create accounts of their own, on top of the seeded ones. Tickets keeps
        // the order of the clients, so index i belongs to "bench-i".
        for (int i = 0; i < kClients; ++i) {
            std::string answer;
            client.Call("LoginWithCustomID",
                        Json{{"CustomId", "bench-" + std::to_string(i)}, {"CreateAccount", true}}.dump(), "",
                        &answer);
            Tickets.push_back(Json::parse(answer)["data"]["SessionTicket"]);
        }
    }
    ~World() {
        // The server goes first, so nothing is using the folder when it is removed. The error code
        // keeps remove_all from reporting a failure by throwing out of a destructor.
        Server.reset();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
};

// The world is built on the first call; other threads arriving meanwhile wait for it. The
// benchmarks call this before their loops, which leaves the seeding out of the timing, and a run
// without them never pays for it.
World& TheWorld() {
    static World world;
    return world;
}

const std::string kCombined = Json{{"InfoRequestParameters",
                                    {{"GetUserInventory", true},
                                     {"GetUserVirtualCurrency", true},
                                     {"GetUserData", true},
                                     {"GetUserReadOnlyData", true},
                                     {"GetPlayerStatistics", true},
                                     {"GetPlayerProfile", true}}}}
                                  .dump();

// Each thread has its own connection object and ticket, so the 32 threads act as 32 different
// players.
void BM_ServerCombinedRead(benchmark::State& state) {
    World& w = TheWorld();
    LoopbackClient client(w.Server->Url());
    const std::string& ticket = w.Tickets[state.thread_index() % kClients];
    for (auto _ : state)
        if (client.Call("GetPlayerCombinedInfo", kCombined, ticket) != 200) state.SkipWithError("refused");
    // The library adds up the threads' items, so the rate reported is that of the whole server.
    state.SetItemsProcessed(state.iterations());
}
// Clients mostly wait for answers, so wall-clock time is the measure; CPU time would leave the
// waiting out.
BENCHMARK(BM_ServerCombinedRead)->Threads(kClients)->UseRealTime()->MinTime(3);

void BM_ServerDurableWrite(benchmark::State& state) {
    World& w = TheWorld();
    LoopbackClient client(w.Server->Url());
    const std::string& ticket = w.Tickets[state.thread_index() % kClients];
    // Counts per thread, so each write within a run carries a new value: "1", then "2".
    int n = 0;
    for (auto _ : state) {
        std::string body = Json{{"Data", {{"Counter", std::to_string(++n)}}}}.dump();
        if (client.Call("UpdateUserData", body, ticket) != 200) state.SkipWithError("refused");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerDurableWrite)->Threads(kClients)->UseRealTime()->MinTime(3);

void BM_ServerCloudFunctionWrite(benchmark::State& state) {
    World& w = TheWorld();
    LoopbackClient client(w.Server->Url());
    const std::string& ticket = w.Tickets[state.thread_index() % kClients];
    const std::string body = R"({"FunctionName":"EvaluateCurrency"})";
    for (auto _ : state)
        if (client.Call("ExecuteCloudScript", body, ticket) != 200) state.SkipWithError("refused");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerCloudFunctionWrite)->Threads(kClients)->UseRealTime()->MinTime(3);

// Runs on one thread with the first client's ticket, asking for up to 50 entries around a seeded
// account, so it shows the latency of a single query among all the accounts.
void BM_ServerLeaderboardAroundPlayer(benchmark::State& state) {
    World& w = TheWorld();
    LoopbackClient client(w.Server->Url());
    const std::string body =
        Json{{"StatisticName", "XP"}, {"PlayFabId", w.MiddlePlayer}, {"MaxResultsCount", 50}}.dump();
    for (auto _ : state)
        if (client.Call("GetLeaderboardAroundPlayer", body, w.Tickets[0]) != 200)
            state.SkipWithError("refused");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServerLeaderboardAroundPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
