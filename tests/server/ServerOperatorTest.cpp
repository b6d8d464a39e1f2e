/*
 * Applies operator commands while a server is running and checks through client calls that they
 * take effect at once. The operator has its own Store on the server's database file, so nothing
 * passes between the two but that file and the shared test clock. Two signed-in clients act as the
 * players. Further tests follow social tokens from issue to expiry, and the limits on display
 * names, player reports and purchases.
 */
#include "ServerTestSupport.h"
#include "server/Operator.h"

#include <gtest/gtest.h>

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

struct OperatorOn {
    Store Data;
    ServerContent Content = TestContent();
    Operator Op;
    // The database path comes from the running server's folder, so that server has to exist before
    // an operator is made.
    explicit OperatorOn(const RunningServer& s)
        : Data(Store::Options{BackendServer::DatabaseFile(s.Dir.Path), 1}), Op(Data, Content, s.Clock) {}
};

} // namespace

TEST(ServerOperator, BansTagsFriendsAndListingsTakeEffectOnTheRunningServer) {
    RunningServer s;
    WireClient a = s.Client(), b = s.Client();
    ASSERT_TRUE(a.SignIn("a"));
    ASSERT_TRUE(b.SignIn("b"));
    OperatorOn op(s);

    op.Op.Grant(a.PlayerId, "QC", -10'000);
    EXPECT_EQ(a.Balance("QC"), 0) << "balances stop at 0";
    // The number is not a count of passes: one item joins the Basic pass from sign-up, which makes
    // two entries.
    op.Op.Grant(a.PlayerId, "VIP_Premium", 2);
    EXPECT_EQ(a.Combined()["UserInventory"].size(), 2u);
    EXPECT_THROW(op.Op.Grant(a.PlayerId, "GOLD", 5), std::runtime_error);
    EXPECT_THROW(op.Op.Grant("0000000000000000", "QC", 5), std::runtime_error);

    // The last argument says whether the tag is removed: false adds it here, and true takes it
    // away below.
    op.Op.Tag(a.PlayerId, "DisplayNameBanTag", false);
    EXPECT_EQ(a.Combined()["PlayerProfile"]["Tags"][0]["TagValue"], "title.TANDOR.DisplayNameBanTag");
    EXPECT_TRUE(a.Cloud("UpdateDisplayName", {{"RequiresModeration", true}}).is_null())
        << "a banned name stays";
    op.Op.Tag(a.PlayerId, "DisplayNameBanTag", true);
    EXPECT_TRUE(a.Cloud("UpdateDisplayName", {{"RequiresModeration", true}}).is_object());
    // With the ban tag gone, the review tag is first in the list. It was set by the call above,
    // which asked for moderation.
    EXPECT_EQ(a.Combined()["PlayerProfile"]["Tags"][0]["TagValue"], "title.TANDOR.DisplayNameReviewTag");

    // Friends show only to a player with a social sign-in; the operator is told who lacks one.
    std::string notes = op.Op.Befriend(a.PlayerId, b.PlayerId);
    // The friendship is stored even when sign-ins are missing. The returned text only tells the
    // operator why a player will not see it yet.
    EXPECT_NE(notes.find(a.PlayerId + " has no social sign-in"), std::string::npos) << notes;
    EXPECT_NE(notes.find(b.PlayerId + " has no social sign-in"), std::string::npos) << notes;
    ASSERT_EQ(a.Call("LinkFacebookAccount", {{"AccessToken", op.Op.IssueSocialToken("Ann")}}).Status, 200);
    notes = op.Op.Befriend(b.PlayerId, a.PlayerId); // either way round, still one friendship
    EXPECT_EQ(notes.find(a.PlayerId), std::string::npos) << notes;
    EXPECT_NE(notes.find(b.PlayerId), std::string::npos) << notes;
    Json friends = a.Call("GetFriendLeaderboard", {{"StatisticName", "XP"}, {"MaxResultsCount", 10}})
                       .Data()["Leaderboard"];
    // The player and one friend. Naming the pair in either order has not created a second entry,
    // and positions count from 0.
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[1]["Position"], 1);
    ASSERT_EQ(b.Call("LinkFacebookAccount", {{"AccessToken", op.Op.IssueSocialToken("Bo")}}).Status, 200);
    EXPECT_EQ(op.Op.Befriend(a.PlayerId, b.PlayerId), "");
    EXPECT_THROW(op.Op.Befriend(a.PlayerId, a.PlayerId), std::runtime_error);
    EXPECT_THROW(op.Op.Befriend(a.PlayerId, "0000000000000000"), std::runtime_error);

    ASSERT_EQ(a.Call("WritePlayerEvent",
                     {{"EventName", "player_race_summary"}, {"Body", {{"Track", "usa_easy_01"}}}})
                  .Status,
              200);
    EXPECT_NE(op.Op.Events(a.PlayerId, 10).find("\"Track\":\"usa_easy_01\""), std::string::npos);
    EXPECT_NE(op.Op.Players(100).find(a.PlayerId), std::string::npos);

    // The first flag limits the ban to uploads: the player stays signed in and gets an ordinary
    // reply that declines the ghost.
    op.Op.Ban(b.PlayerId, true, false);
    EXPECT_EQ(b.Cloud("NotifyGhostUpload", {{"TrackId", "usa_easy_01"}, {"FinishTime", 45000}})["Upload"],
              false);
    op.Op.Ban(b.PlayerId, false, false);
    // A full ban also ends what a ticket issued earlier can do, not just new sign-ins. The last
    // flag set to true lifts it again.
    EXPECT_EQ(b.Call("GetTime").ErrorCode(), 1002) << "a live session of a banned player";
    EXPECT_FALSE(b.SignIn("b", false));
    op.Op.Ban(b.PlayerId, false, true);
    EXPECT_TRUE(b.SignIn("b", false));
}

TEST(ServerOperator, SocialTokensSignInAndLinkOneAccountEach) {
    RunningServer s;
    WireClient a = s.Client(), b = s.Client();
    ASSERT_TRUE(a.SignIn("a"));
    ASSERT_TRUE(b.SignIn("b"));
    std::string token = OperatorOn(s).Op.IssueSocialToken("Sam");

    // Two different failures: a token nobody issued gives 1013, while a genuine one not yet linked
    // to an account gives 1001.
    EXPECT_EQ(a.Raw("LoginWithFacebook", R"({"AccessToken":"made-up"})", "").ErrorCode(), 1013);
    EXPECT_EQ(a.Raw("LoginWithFacebook", Json{{"AccessToken", token}}.dump(), "").ErrorCode(), 1001);
    ASSERT_EQ(a.Call("LinkFacebookAccount", {{"AccessToken", token}}).Status, 200);
    EXPECT_TRUE(a.Combined().contains("PlayerProfile"));
    EXPECT_TRUE(a.Call("GetAccountInfo").Data()["AccountInfo"].contains("FacebookInfo"));
    // A token that belongs to one account is refused to another unless the caller forces the link.
    EXPECT_EQ(b.Call("LinkFacebookAccount", {{"AccessToken", token}}).ErrorCode(), 1012);
    ASSERT_EQ(b.Call("LinkFacebookAccount", {{"AccessToken", token}, {"ForceLink", true}}).Status, 200);
    auto login = a.Raw("LoginWithFacebook", Json{{"AccessToken", token}}.dump(), "");
    EXPECT_EQ(login.Data()["PlayFabId"], b.PlayerId) << "a forced link moves the identity";

    // The token is still linked to an account, so the new error code comes from its age alone.
    s.Clock.Advance(31.0 * 86400);
    EXPECT_EQ(a.Raw("LoginWithFacebook", Json{{"AccessToken", token}}.dump(), "").ErrorCode(), 1143);
}

TEST(ServerOperator, DisplayNamesAndReportsFollowTheirLimits) {
    RunningServer s;
    WireClient a = s.Client(), b = s.Client();
    ASSERT_TRUE(a.SignIn("a"));
    ASSERT_TRUE(b.SignIn("b"));
    // The other player takes the name first, so that the duplicate in the table has something to
    // collide with.
    ASSERT_EQ(b.Call("UpdateUserTitleDisplayName", {{"DisplayName", "Taken Name"}}).Status, 200);

    // The code is the expected error, with 0 for an accepted name. The accepted lengths run from 3
    // to 25 characters: the alphabet without z just fits, and the full 26 letters do not.
    const std::pair<const char*, int> names[] = {
        {"ab", 1000},
        {"Computer 01", 1009},
        {"player-12345", 1009},
        {"Crapmaster", 1234},
        {"Taken Name", 1058},
        {"tab\there", 1000},
        {"Ünïcödé Racer", 0},
        {"abc", 0},
        {"abcdefghijklmnopqrstuvwxy", 0},
        {"abcdefghijklmnopqrstuvwxyz", 1000},
    };
    for (auto [name, code] : names) {
        auto r = a.Call("UpdateUserTitleDisplayName", {{"DisplayName", name}});
        EXPECT_EQ(r.ErrorCode(), code) << name;
        // Read back only after success, as a refused name leaves the earlier one in place.
        if (code == 0) {
            EXPECT_EQ(a.Combined()["PlayerProfile"]["DisplayName"], name);
        }
    }

    // Five reports are allowed in a day, so the remaining count runs from 4 down to 0 and the
    // sixth attempt fails.
    for (int left = 4; left >= 0; --left)
        EXPECT_EQ(a.Call("ReportPlayer", {{"ReporteeId", b.PlayerId}, {"Comment", "DriverName: Taken Name"}})
                      .Data()["SubmissionsRemaining"],
                  left);
    EXPECT_EQ(a.Call("ReportPlayer", {{"ReporteeId", b.PlayerId}}).ErrorCode(), 1214);
    // A player cannot report themselves. This client has sent no reports, so the daily limit is
    // not the cause.
    EXPECT_EQ(b.Call("ReportPlayer", {{"ReporteeId", b.PlayerId}}).ErrorCode(), 1000);
    // One second over a day renews the report allowance but also ends the session, so the player
    // must sign in before reporting again.
    s.Clock.Advance(86401);
    ASSERT_TRUE(a.SignIn("a", false)) << "tickets last a day";
    EXPECT_EQ(a.Call("ReportPlayer", {{"ReporteeId", b.PlayerId}}).Status, 200) << "a new day";

    EXPECT_EQ(
        a.Call("PurchaseItem", {{"ItemId", "QT_Refill"}, {"VirtualCurrency", "QC"}, {"Price", 50}}).Status,
        200);
    // Takes more than the player has, which leaves a balance of 0, so the purchase that worked a
    // moment ago now fails for lack of funds.
    OperatorOn(s).Op.Grant(a.PlayerId, "QC", -10'000);
    EXPECT_EQ(a.Call("PurchaseItem", {{"ItemId", "QT_Refill"}, {"VirtualCurrency", "QC"}, {"Price", 50}})
                  .ErrorCode(),
              1059);
}
