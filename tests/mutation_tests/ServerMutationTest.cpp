/*
 * Sends damaged requests and uploads to a running server and requires an answer below status 500
 * to each. One test takes valid calls and damages the JSON, the call name, the compressed body or
 * the headers; the other damages ghost files sent to the address that matchmaking hands out. Both
 * sign in first, because the calls carry the client's ticket. Both end with undamaged calls that
 * must return 200, which shows that the server outlived the cases before them.
 */
#include "Mutation.h"

#include "server/ServerTestSupport.h"

#include "race/ghosts/format/GhostFileService.h"
#include "server/Gzip.h"

using namespace MutationTests;
using namespace Tandor::Testing;

namespace {

// Call becomes the last part of the request path, and Body is the valid JSON that the cases
// damage.
struct Request {
    const char* Call;
    Json Body;
};

/// Valid requests of every kind the game sends, signed in.
std::vector<Request> RealRequests(const WireClient& c) {
    // The list has to be built after signing in: the Heartbeat entry copies the ticket and device
    // id out of the client at this moment.
    return {
        {"LoginWithCustomID",
         {{"CustomId", "mutation-device"}, {"CreateAccount", true}, {"TitleId", "TANDOR"}}},
        {"GetTime", Json::object()},
        {"GetTitleData", {{"Keys", {"Tracks", "Parameters"}}}},
        {"GetUserData", {{"Keys", {"CompletedTutorials"}}}},
        {"GetUserReadOnlyData", {{"Keys", {"TrackResults", "ActiveRaceEntry"}}}},
        {"UpdateUserData", {{"Data", {{"CompletedTutorials", R"({"FTUE_Introduction":true})"}}}}},
        {"GetUserInventory", Json::object()},
        {"GetPlayerStatistics", {{"StatisticNames", {"XP"}}}},
        {"GetLeaderboard", {{"StatisticName", "XP"}, {"StartPosition", 0}, {"MaxResultsCount", 10}}},
        {"GetPlayerCombinedInfo",
         {{"InfoRequestParameters", {{"GetUserData", true}, {"GetUserVirtualCurrency", true}}}}},
        {"Matchmake", {{"BuildVersion", "1"}, {"GameMode", "GhostUpload"}, {"Region", "Australia"}}},
        {"ExecuteCloudScript",
         {{"FunctionName", "Heartbeat"},
          {"FunctionParameter",
           {{"SessionTicket", c.Ticket}, {"DeviceId", c.DeviceId}, {"ClientVersion", 1}}}}},
        {"ExecuteCloudScript",
         {{"FunctionName", "EnterRace"},
          {"FunctionParameter", {{"RaceType", "Campaign"}, {"TrackId", "01_valley_first_steps"}}}}},
        {"ExecuteCloudScript",
         {{"FunctionName", "ExitRace"},
          {"FunctionParameter",
           {{"RaceType", "Campaign"}, {"TrackId", "01_valley_first_steps"}, {"FinishTime", 41000}}}}},
        {"ExecuteCloudScript",
         {{"FunctionName", "SelectMissions"},
          {"FunctionParameter",
           {{"MissionsData", {{{"MissionId", "m1"}, {"TrackId", "t"}, {"VIPLevel", 0}}}}}}}},
        {"ExecuteCloudScript",
         {{"FunctionName", "NotifyGhostUpload"},
          {"FunctionParameter", {{"TrackId", "01_valley_first_steps"}, {"FinishTime", 41000}}}}},
    };
}

void ExpectAnswered(const WireClient::Answer& a, const std::string& call) {
    // Status 0 stands for no reply at all. A damaged request may be refused with a 4xx status, but
    // a 5xx status counts as a failure of the server.
    EXPECT_NE(a.Status, 0) << call << ": the server did not answer";
    EXPECT_LT(a.Status, 500) << call << ": " << a.Body.dump();
    EXPECT_TRUE(a.Body.contains("code")) << call << ": the answer is not the wire's envelope";
}

} // namespace

TEST(ServerMutation, DamagedRequestsAreAnsweredAndTheServerKeepsWorking) {
    // The server and the signed-in client are shared by all the cases below, so state left by one
    // damaged call is still there for the next.
    RunningServer s;
    WireClient c = s.Client();
    ASSERT_TRUE(c.SignIn("mutation-device"));
    const std::vector<Request> requests = RealRequests(c);

    RunCases("server request", Iterations(600), [&](Mutator& m) {
        const Request& r = requests[std::size_t(m.Below(int(requests.size())))];
        std::string call = r.Call;
        std::string body;
        // One of three kinds of damage is drawn: JSON changed by MutateJson, the body changed as
        // plain text, or a valid body sent under a call name that may be damaged.
        switch (m.Below(3)) {
        case 0: {
            body = m.MutateJson(r.Body.dump());
            break;
        }
        case 1:
            body = m.MutateText(r.Body.dump());
            break;
        default:
            // When the draw gives 0 the name stays as it is, so some cases send a wholly valid
            // request in between the damaged ones.
            if (m.Below(2)) call = m.MutateText(call);
            body = r.Body.dump();
            break;
        }
        // The ticket stays valid here, so a refusal comes from the damaged part and not from a
        // missing sign-in.
        ExpectAnswered(c.Raw(call, body, c.Ticket), call);
    });

    RunCases("server gzip body", Iterations(300), [&](Mutator& m) {
        const Request& r = requests[std::size_t(m.Below(int(requests.size())))];
        const std::string packed = Tandor::Gzip::Compress(r.Body.dump());
        // The damage is done after compression, so it strikes the gzip stream itself and not the
        // JSON inside it.
        Bytes bytes = m.MutateBytes(Bytes(packed.begin(), packed.end()));
        httplib::Headers headers{{"X-Authorization", c.Ticket}, {"Content-Encoding", "gzip"}};
        auto res = c.Http().Post((std::string("/Client/") + r.Call).c_str(), headers,
                                 std::string(bytes.begin(), bytes.end()), "application/json");
        // The result converts to false when no response came back. It has to be asserted before
        // res is dereferenced; a failed ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(res) << r.Call << ": the server did not answer";
        EXPECT_LT(res->status, 500) << r.Call << ": " << res->body;
    });

    RunCases("server headers", Iterations(300), [&](Mutator& m) {
        const Request& r = requests[std::size_t(m.Below(int(requests.size())))];
        std::string ticket = m.MutateText(c.Ticket);
        // Header values cannot carry line breaks or NULs; the client library refuses those itself.
        std::erase_if(ticket, [](char ch) { return ch == '\r' || ch == '\n' || ch == 0; });
        httplib::Headers headers{{"X-Authorization", ticket}};
        // The body below is sent as plain JSON, so either value is a false claim about it: one
        // names another encoding, the other names gzip twice.
        if (m.Below(2)) headers.emplace("Content-Encoding", m.Below(2) ? "deflate" : "gzip, gzip");
        auto res = c.Http().Post((std::string("/Client/") + r.Call).c_str(), headers, r.Body.dump(),
                                 m.Below(2) ? "application/json" : "text/plain");
        ASSERT_TRUE(res) << r.Call << ": the server did not answer";
        EXPECT_LT(res->status, 500) << r.Call << ": " << res->body;
    });

    // Races entered and left by the damaged calls change what those answer; the reads do not.
    for (const Request& r : requests) {
        // The reads are repeated with the original ticket and bodies and must give exactly 200, a
        // stricter check than the one used during the mutations.
        if (std::string_view(r.Call) == "ExecuteCloudScript") continue;
        EXPECT_EQ(c.Raw(r.Call, r.Body.dump(), c.Ticket).Status, 200) << r.Call << " " << r.Body.dump();
    }
}

TEST(ServerMutation, DamagedGhostUploadsAreJudgedNotFatal) {
    RunningServer s;
    WireClient c = s.Client();
    ASSERT_TRUE(c.SignIn("uploader"));
    // The ghost belongs to the signed-in player and is well formed, so the mutated bytes are the
    // only thing wrong with an upload.
    const Tandor::Ghost ghost = StraightGhost(c.PlayerId, "01_valley_first_steps", 41000);
    const Bytes original = Tandor::GhostFileService::SerializeToBytes(ghost).value();

    RunCases("ghost upload", Iterations(60), [&](Mutator& m) {
        // Matchmaking is asked again in every case, so each upload uses the ticket, address and
        // port from its own answer and does not depend on what the previous upload did to its
        // ticket.
        Json match =
            c.Call("Matchmake", {{"BuildVersion", "1"}, {"GameMode", "GhostUpload"}, {"Region", "Australia"}})
                .Data();
        // The three fields read below come from this answer, so a refused matchmaking call stops
        // the case here and prints what was returned.
        ASSERT_TRUE(match.contains("Ticket")) << match.dump();
        httplib::Client upload(match["ServerIPV4Address"].get<std::string>(), match["ServerPort"].get<int>());
        Bytes bytes = m.MutateBytes(original);
        auto res =
            upload.Put("/", {{"Ticket", match["Ticket"].get<std::string>()}},
                       std::string(bytes.begin(), bytes.end()), "application/octet-stream; charset=UTF-8");
        ASSERT_TRUE(res) << "the upload server did not answer";
        // A bad ghost may be turned down with a 4xx status; what is ruled out is silence or a 5xx
        // status.
        EXPECT_LT(res->status, 500) << res->body;
    });
    // The uploads went to the address given by matchmaking, so the client's own connection is
    // checked separately here.
    EXPECT_EQ(c.Call("GetTime").Status, 200);
}
