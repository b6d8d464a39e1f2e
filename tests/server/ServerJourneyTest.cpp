/*
 * Runs a whole BackendServer and talks to it over HTTP as a game client does, from the first
 * sign-in to a second device. The long journey is one story: each step relies on the account,
 * balances, lease and clock the earlier ones left behind, so its steps cannot be reordered freely.
 * Operator actions go through a second Store on the server's database file. The remaining tests
 * cover legend ghosts read from a folder, the addresses given to clients, and the reply shape of
 * the cloud functions.
 */
#include "ServerTestSupport.h"
#include "race/ghosts/format/GhostFileService.h"
#include "server/GhostVerifier.h"
#include "server/Operator.h"
#include "server/TimeText.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

// A string holds the raw bytes here, zeros included, so the same value can serve as the upload
// body and be compared with a download.
std::string GhostBytes(const Ghost& g) {
    auto bytes = GhostFileService::SerializeToBytes(g);
    return std::string(bytes->begin(), bytes->end());
}

// The operator works on the same database file as the running server, as the CLI does.
struct OperatorOn {
    // Op is constructed from Data and Content, and members are initialized in the order of
    // declaration, so it has to stay last.
    Store Data;
    ServerContent Content = TestContent();
    Operator Op;
    // Takes the server's clock too, so that operator and server agree on the time after a test has
    // moved it.
    explicit OperatorOn(const RunningServer& s)
        : Data(Store::Options{BackendServer::DatabaseFile(s.Dir.Path), 1}), Op(Data, Content, s.Clock) {}
};

// Announces, matchmakes and uploads a ghost; the upload server's verdict, or -1.
int Upload(WireClient& c, const Ghost& ghost) {
    // The notice has to come first: the verifier rejects a ghost whose time the player has not
    // announced. A banned player gets a reply with Upload false, which ends the attempt here.
    Json notice = c.Cloud("NotifyGhostUpload", {{"TrackId", ghost.TrackId}, {"FinishTime", ghost.Time}});
    if (notice.is_null() || !notice.value("Upload", false)) return -1;
    Json match =
        c.Call("Matchmake", {{"BuildVersion", "1"}, {"GameMode", "GhostUpload"}, {"Region", "Australia"}})
            .Data();
    if (match.value("Status", "") != "Complete") return -1;
    // Uploads go to an address, port and ticket of their own, which the match reply hands out. The
    // verdict comes back as a number in the response body.
    httplib::Client upload(match["ServerIPV4Address"].get<std::string>(), match["ServerPort"].get<int>());
    auto res = upload.Put("/", {{"Ticket", match["Ticket"].get<std::string>()}}, GhostBytes(ghost),
                          "application/octet-stream; charset=UTF-8");
    return res && res->status == 200 ? std::stoi(res->body) : -1;
}

} // namespace

TEST(ServerJourney, AnAccountSignsInRacesUploadsUnlocksAndPlaysAcrossMidnightAndTwoDevices) {
    RunningServer s;
    WireClient phone = s.Client();

    // With CreateAccount false an unknown device id is an error, which lets a client ask whether
    // an account exists without making one.
    auto probe = phone.Raw("LoginWithCustomID", R"({"CustomId":"phone-1","CreateAccount":false})", "");
    EXPECT_EQ(probe.Status, 400);
    EXPECT_EQ(probe.ErrorCode(), 1001);
    auto created = phone.Raw("LoginWithCustomID",
                             R"({"CustomId":"phone-1","CreateAccount":true,"TitleId":"TANDOR"})", "");
    ASSERT_EQ(created.Status, 200);
    EXPECT_TRUE(created.Data()["NewlyCreated"].get<bool>());
    EXPECT_EQ(created.Data()["PlayFabId"].get<std::string>().size(), 16u);
    // Signs in again without permission to create, which proves that the account was stored and is
    // found by the device id.
    ASSERT_TRUE(phone.SignIn("phone-1", false));
    EXPECT_EQ(phone.PlayerId, created.Data()["PlayFabId"]);

    Json start = phone.Combined();
    EXPECT_EQ(start["UserVirtualCurrency"], (Json{{"QC", 500}, {"TC", 0}, {"QT", 10}, {"DP", 0}}));
    EXPECT_EQ(start["UserInventory"][0]["ItemId"], "VIP_Basic");
    EXPECT_EQ(phone.Heartbeat()["HeartbeatResult"], 1);

    // A race: one ticket, a time, experience; the entry shows this device's own id.
    ASSERT_EQ(phone.Cloud("EnterRace", {{"RaceType", "Campaign"},
                                        {"TrackId", "usa_easy_01"},
                                        {"CustomGhostId", ""},
                                        {"VehicleId", "car"},
                                        {"raceResume", false},
                                        {"DeviceId", "phone-1"}})["IsValid"],
              true);
    EXPECT_EQ(phone.Balance("QT"), 9);
    EXPECT_EQ(phone.ReadOnly("ActiveRaceEntry")["DeviceId"], "phone-1");
    Json exit = phone.Cloud("ExitRace", {{"RaceType", "Campaign"},
                                         {"TrackId", "usa_easy_01"},
                                         {"FinishTime", 45000},
                                         {"DeviceId", "phone-1"}});
    // 45000 meets the gold limit exactly and still earns all three medals, 600. The improvement on
    // the qualifying time adds floor(0.1 × (60000 − 45000)) = 1500.
    EXPECT_EQ(exit["Rewards"]["XP"], 600 + 1500);
    EXPECT_TRUE(phone.ReadOnly("ActiveRaceEntry").is_null());
    Json result = phone.ReadOnly("TrackResults")["usa_easy_01"];
    EXPECT_EQ(result["Time"], 45000);
    EXPECT_EQ(result["Medal"], 2);
    EXPECT_EQ(result["DeviceId"], "phone-1");

    // The upload: verified, stored under its content key, and only then on the leaderboard.
    Ghost ghost = StraightGhost(phone.PlayerId, "usa_easy_01", 45000);
    EXPECT_EQ(Upload(phone, ghost), 4);
    auto stats =
        phone.Call("GetPlayerStatistics", {{"StatisticNames", {"usa_easy_01"}}}).Data()["Statistics"];
    ASSERT_EQ(stats.size(), 1u);
    // The time is stored subtracted from the largest 32-bit integer, so that a faster run has the
    // higher value: 45000 gives 2147438647.
    EXPECT_EQ(stats[0]["Value"], 2147483647 - 45000);
    std::string key = GhostVerifier::PlayerGhostKey(phone.PlayerId, "Campaign", "usa_easy_01");
    std::string url = phone.Call("GetContentDownloadUrl", {{"Key", key}}).Data()["URL"];
    httplib::Client content(s.Server->Url());
    // The URL is absolute while the HTTP client expects a path, so the server's own prefix is cut
    // off.
    auto download = content.Get(url.substr(s.Server->Url().size()).c_str());
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 200);
    EXPECT_EQ(download->body, GhostBytes(ghost));

    // An unlock: refused without funds, done once an operator grants them.
    EXPECT_EQ(phone.Cloud("UnlockTrack", {{"TrackId", "usa_easy_03"}})["IsValid"], false);
    // The temporary operator opens the database beside the running server and is gone after the
    // statement; the next call already sees the grant.
    OperatorOn(s).Op.Grant(phone.PlayerId, "TC", 100);
    EXPECT_EQ(phone.Cloud("UnlockTrack", {{"TrackId", "usa_easy_03"}})["IsValid"], true);
    EXPECT_EQ(phone.Balance("TC"), 0);
    EXPECT_EQ(phone.ReadOnly("TrackUnlockLifetimeSpend"), 100);

    // Missions of one day, then of the next.
    Json choice = Json::array({{{"MissionId", "races_10"},
                                {"TrackId", ""},
                                {"VIPLevel", 0},
                                {"PointsReward", 999},
                                {"Function", "Races"}},
                               {{"MissionId", "event_10"},
                                {"TrackId", "usa_easy_01"},
                                {"VIPLevel", 0},
                                {"PointsReward", 10},
                                {"Function", "SpecificEvent"}}});
    ASSERT_TRUE(phone.Cloud("SelectMissions", {{"MissionsData", choice}}).is_object());
    Json day = phone.ReadOnly("DailyMissions");
    EXPECT_EQ(day["UTCExpireTime"], "2026-03-11T00:00:00.0000000Z");
    Json claim = phone.Cloud("ClaimMissionReward", {{"MissionIds", {"M1"}}});
    EXPECT_EQ(claim["IsValid"], true);
    EXPECT_EQ(phone.Balance("DP"), 10) << "points from the template, not the client";
    s.Clock.SetUtcNow(Engine::DateTime(2026, 3, 11));
    // M2 was never claimed, so only the expiry can refuse it. The clock stands exactly on
    // midnight.
    EXPECT_EQ(phone.Cloud("ClaimMissionReward", {{"MissionIds", {"M2"}}})["IsValid"], false)
        << "expired at midnight";
    ASSERT_TRUE(phone.Cloud("SelectMissions", {{"MissionsData", choice}}).is_object());
    // The first day used M1 and M2, so the same two choices become M3 and M4.
    EXPECT_TRUE(phone.ReadOnly("DailyMissions")["Missions"].contains("M3"));

    // A second device joins through the linked social identity and waits for the first one's lease.
    std::string token = OperatorOn(s).Op.IssueSocialToken("Sam");
    EXPECT_EQ(phone.Call("LinkCustomID", {{"CustomId", "tablet-1"}}).ErrorCode(), 1011)
        << "one device id per account";
    ASSERT_EQ(phone.Call("LinkFacebookAccount", {{"AccessToken", token}}).Status, 200);
    // Twelve hours have passed since the first heartbeat, far more than a lease lasts, so the
    // phone has to take it again before the tablet tries.
    ASSERT_EQ(phone.Heartbeat()["HeartbeatResult"], 1);
    WireClient tablet = s.Client();
    auto social = tablet.Raw("LoginWithFacebook", Json{{"AccessToken", token}}.dump(), "");
    ASSERT_EQ(social.Status, 200);
    EXPECT_EQ(social.Data()["PlayFabId"], phone.PlayerId);
    // This sign-in went through Raw instead of SignIn, so the ticket and device id are filled in
    // by hand for the calls that follow.
    tablet.Ticket = social.Data()["SessionTicket"];
    tablet.DeviceId = "tablet-1";
    Json refused = tablet.Heartbeat();
    EXPECT_EQ(refused["HeartbeatResult"], 2);
    // The clock has not moved since the phone's heartbeat, so the full 300 seconds of its lease
    // remain.
    EXPECT_EQ(TimeText::Parse(refused["UTCExpireTime"].get<std::string>()).value() -
                  s.Clock.UtcNow().ToUnixMilliseconds(),
              300'000);
    EXPECT_TRUE(phone.Cloud("ReleaseHeartbeat", {{"SessionTicket", phone.Ticket}, {"DeviceId", "phone-1"}})
                    .is_object());
    EXPECT_EQ(tablet.Heartbeat()["HeartbeatResult"], 1);
    EXPECT_NE(tablet.ReadOnly("TrackResults")["usa_easy_01"]["DeviceId"], "phone-1")
        << "another device's id is never shown";
    // One second more than the lease lasts. The tablet released nothing, so the phone gets in only
    // because the lease ran out.
    s.Clock.Advance(301);
    EXPECT_EQ(phone.Heartbeat()["HeartbeatResult"], 1) << "a lapsed lease is taken again";
}

TEST(ServerJourney, BakedLegendGhostsAreServedUnderTheirKeys) {
    TempDir ghosts;
    Ghost legend = StraightGhost("000000000000BE4C", "usa_easy_02", 47000);
    std::filesystem::create_directories(ghosts.Path / "usa_easy_02");
    {
        // The inner scope closes the stream, so the ghost is completely written before the server
        // starts and reads the folder.
        std::ofstream out(ghosts.Path / "usa_easy_02" / "legend.ghost", std::ios::binary);
        out << GhostBytes(legend);
        // A file that cannot be read as a ghost must not keep the server from starting or from
        // serving the good one.
        std::ofstream(ghosts.Path / "broken.ghost") << "not a ghost";
    }
    // Declared before the server, so the folder object is destroyed after it.
    TempDir data;
    BackendServerOptions o;
    o.DataDir = data.Path;
    o.Content = TestContent();
    o.LegendGhostDir = ghosts.Path;
    BackendServer server(o);
    server.Start();
    WireClient c(server.Url());
    ASSERT_TRUE(c.SignIn("legend-fan"));
    // The key is made of race type, track, driver id and time, so the client can work it out from
    // the legend entry without asking for a listing.
    std::string url =
        c.Call("GetContentDownloadUrl",
               {{"Key", GhostVerifier::LegendGhostKey("Campaign", "usa_easy_02", "000000000000BE4C", 47000)}})
            .Data()["URL"];
    httplib::Client http(server.Url());
    auto res = http.Get(url.substr(server.Url().size()).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, GhostBytes(legend));
}

TEST(ServerJourney, AddressesHandedOutFollowTheHostTheClientUsed) {
    RunningServer s;
    WireClient c = s.Client();
    ASSERT_TRUE(c.SignIn("friend"));
    httplib::Client http(s.Server->Url());
    // The Host header names an address the server was not started with, as when a client reaches
    // it over another network interface.
    httplib::Headers headers{{"X-Authorization", c.Ticket}, {"Host", "192.168.1.5:4000"}};
    auto url = http.Post("/Client/GetContentDownloadUrl", headers, R"({"Key":"Ghosts/a+b=/c.ghost"})",
                         "application/json");
    ASSERT_TRUE(url);
    // Slash, plus and equals sign in the key are percent-encoded. Base64 names contain such
    // characters, and a bare plus in a query could be read as a space.
    EXPECT_EQ(Json::parse(url->body)["data"]["URL"],
              "http://192.168.1.5:4000/Content?key=Ghosts%2Fa%2Bb%3D%2Fc.ghost");
    auto match = http.Post("/Client/Matchmake", headers,
                           R"({"BuildVersion":"1","GameMode":"GhostUpload","Region":"Australia"})",
                           "application/json");
    ASSERT_TRUE(match);
    Json m = Json::parse(match->body)["data"];
    EXPECT_EQ(m["ServerIPV4Address"], "192.168.1.5");
    // Only the host name is taken over. The port in the Host header belongs to the main server,
    // while uploads have a port of their own.
    EXPECT_EQ(m["ServerPort"], s.Server->UploadPort());
    EXPECT_EQ(c.Call("Matchmake", {{"BuildVersion", "2"}, {"GameMode", "GhostUpload"}}).ErrorCode(), 1000);
}

TEST(ServerJourney, EveryCloudFunctionAnswersInTheShapeTheClientReads) {
    RunningServer s;
    WireClient c = s.Client();
    ASSERT_TRUE(c.SignIn("shapes"));
    ASSERT_EQ(c.Heartbeat()["HeartbeatResult"], 1);
    struct Case {
        const char* function;
        Json args;
        Json expected; // null: a script error
    };
    // The cases run in order on one account and build on each other: ExitRace needs the entry
    // before it, the claim needs the selected missions, and the second ReleaseHeartbeat fails
    // because the first freed the lease. The claim pays an empty list because its points do not
    // reach the threshold. The upload notice is granted although no time is stored; that
    // comparison is left to the verifier.
    const Case cases[] = {
        {"EvaluateCurrency", Json(), {{"IsValid", true}}},
        {"UpgradeVIP", Json(), {{"IsValid", false}}}, // 500 QC do not pay for a week
        {"UnlockTrack", {{"TrackId", "usa_easy_01"}}, {{"IsValid", true}}},
        {"EnterRace",
         {{"RaceType", "Campaign"},
          {"TrackId", "usa_easy_01"},
          {"CustomGhostId", ""},
          {"VehicleId", "car"},
          {"raceResume", false},
          {"DeviceId", "shapes"}},
         {{"IsValid", true}}},
        {"ExitRace",
         {{"RaceType", "Campaign"}, {"TrackId", "usa_easy_01"}, {"FinishTime", -1}, {"DeviceId", "shapes"}},
         {{"IsValid", true}, {"Rewards", Json::object()}}},
        {"RollbackTrackTimes", {{"TrackIds", {"usa_easy_01"}}}, Json::object()},
        {"RollbackTrackTimes", {{"TrackIds", {"nowhere"}}}, nullptr},
        {"SelectMissions",
         {{"MissionsData", {{{"MissionId", "races_10"}, {"VIPLevel", 0}}}}},
         Json::object()},
        {"ClaimMissionReward", {{"MissionIds", {"M1"}}}, {{"IsValid", true}, {"Rewards", Json::array()}}},
        {"UpdateDisplayName", {{"RequiresModeration", false}}, Json::object()},
        {"NotifyGhostUpload", {{"TrackId", "usa_easy_01"}, {"FinishTime", 45000}}, {{"Upload", true}}},
        {"ReleaseHeartbeat", {{"SessionTicket", c.Ticket}, {"DeviceId", "shapes"}}, Json::object()},
        {"ReleaseHeartbeat",
         {{"SessionTicket", c.Ticket}, {"DeviceId", "shapes"}},
         nullptr}, // nothing held now
        {"NoSuchFunction", Json(), nullptr},
    };
    for (const Case& k : cases) {
        auto a = c.Call("ExecuteCloudScript", {{"FunctionName", k.function}, {"FunctionParameter", k.args}});
        // A failing function still answers with status 200. The error is inside the data, so a
        // client has to look there.
        ASSERT_EQ(a.Status, 200) << k.function;
        EXPECT_EQ(a.Data()["FunctionName"], k.function);
        if (k.expected.is_null()) {
            EXPECT_TRUE(a.Data().contains("Error")) << k.function;
        } else {
            EXPECT_FALSE(a.Data().contains("Error")) << k.function;
            // Whole objects are compared, so an extra field in a result fails the test as well as
            // a missing one.
            EXPECT_EQ(a.Data()["FunctionResult"], k.expected) << k.function;
        }
    }
    // The caller is signed in properly, yet the ticket inside the arguments must also match its
    // session. Result 4 tells this apart from the outdated version, which gives 3.
    Json wrongTicket = c.Cloud(
        "Heartbeat", {{"SessionTicket", "someone-else"}, {"DeviceId", "shapes"}, {"ClientVersion", 1}});
    EXPECT_EQ(wrongTicket["HeartbeatResult"], 4);
    Json oldClient =
        c.Cloud("Heartbeat", {{"SessionTicket", c.Ticket}, {"DeviceId", "shapes"}, {"ClientVersion", 0}});
    EXPECT_EQ(oldClient["HeartbeatResult"], 3);
}
