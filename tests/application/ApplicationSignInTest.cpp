/*
 * Tests signing in, heartbeats, logging out and error reports against the server that the backend
 * fixture runs. Answers come through callbacks while frames run, so a test usually starts a call
 * and pumps frames until a callback has filled an optional. Where a second account is needed, the
 * operator issues a social token directly in the server's database. SignOutTest adds a profile, a
 * leaderboard and their shared connection, to show what a logout clears.
 */
#include "application/ApplicationSignIn.h"
#include "application/ErrorReports.h"
#include "application/VantleApplication.h"
#include "backend/PlayFabAPIRequestWrapper.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Time.h"
#include "server/Operator.h"
#include "server/Store.h"

#include "../backend/BackendFixture.h"

#include <nlohmann/json.hpp>

#include <sstream>

using namespace Vantle;
using namespace Vantle::PlayFab;
using Result = PlayFabPlayerSession::HeartbeatResult;

namespace {

class SignInTest : public Vantle::Testing::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // Keeps the device's data below the server's directory, away from the data folder of
        // whoever runs the tests.
        Engine::DataFolder::Set(Server->Dir.Path / "device");
        RegisterApplicationTypes();
        Engine::SceneObject& object = Engine::SceneObject::Create("Application");
        // Off while the component is added, then on for one frame, so that the application has
        // started before ApplicationSignIn is built on it.
        object.SetActive(false);
        App = &object.AddComponent<VantleApplication>();
        object.SetActive(true);
        Engine::FrameLoop::RunFrame();
        SignIn.emplace(*App);
        SignIn->CustomEventHandler = [this](const std::string& name) { Events.push_back(name); };
    }
    void TearDown() override {
        // Goes before the base class tears down, because it works on the application object.
        SignIn.reset();
        BackendTest::TearDown();
    }

    // Signs in as this device and waits for the answer; null means refused or not answered while
    // pumping. With create false, an account must already exist. The callbacks write to locals by
    // reference, so the wait must not be dropped.
    PlayFabPlayerSession* Login(bool create = true) {
        std::optional<bool> ok;
        SignIn->Login(
            create, Authenticator::Device, [&](PlayFabPlayerSession&) { ok = true; },
            [&](const AuthenticationError& e) {
                ok = false;
                LastError = e;
            });
        Pump([&] { return ok.has_value(); });
        return ok.value_or(false) ? SignIn->Session() : nullptr;
    }

    /// Signs in with a social token the operator issues for a new account; the token, or empty
    /// when the sign-in failed.
    std::string SocialLogin(const std::string& name) {
        // Opens the same database file that the running server uses, so the token is known to it
        // at once.
        Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server->Dir.Path)});
        std::string token =
            Tandor::Operator(store, Tandor::Testing::TestContent(), Server->Clock).IssueSocialToken(name);
        FacebookHelper::ConfiguredToken = token;
        // The helper's state is static, so an earlier sign-in may already have initialised it.
        if (!FacebookHelper::Initialized()) FacebookHelper::InitializeFacebook(nullptr);
        FacebookHelper::LoginFacebook(nullptr, nullptr);
        std::optional<bool> ok;
        SignIn->Login(
            true, Authenticator::Facebook, [&](PlayFabPlayerSession&) { ok = true; },
            [&](const AuthenticationError&) { ok = false; });
        Pump([&] { return ok.has_value(); });
        return ok.value_or(false) ? token : std::string();
    }

    /// Frames at the application's own frame rate.
    void Seconds(int seconds) { Frames(seconds * Engine::FrameLoop::TargetFrameRate()); }

    VantleApplication* App = nullptr;
    std::optional<ApplicationSignIn> SignIn;
    std::vector<std::string> Events;
    AuthenticationError LastError;
};

TEST_F(SignInTest, SignsInKeepsTheHeartbeatAndTheServerClockAndLogsOut) {
    // No account exists for this device yet, and create is false, so the server has nobody to
    // find.
    EXPECT_EQ(Login(false), nullptr);
    EXPECT_EQ(LastError.PlayFabError->Error, PlayFabErrorCode::AccountNotFound);

    PlayFabPlayerSession* session = Login();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(App->Authenticated());
    Pump([&] { return App->ServerTimeValid(); });
    // Sixteen characters of the ISO form reach down to the minute, as in 2024-01-31T12:34, so a
    // delay of some seconds between the two clocks does not matter.
    EXPECT_EQ(VantleApplication::UTCServerTime().ToIsoString().substr(0, 16),
              Engine::Clock::UtcNow().ToIsoString().substr(0, 16));

    SignIn->BeginScheduledHeartbeat();
    Pump([&] { return session->LatestHeartbeatResult() == Result::Valid; });
    // Only a refused heartbeat raises an event; a valid one is silent.
    EXPECT_TRUE(Events.empty());

    // A second sign-in of the same player keeps the session and renews its ticket.
    std::string firstTicket = session->SessionTicket();
    EXPECT_EQ(Login(), session);
    EXPECT_NE(session->SessionTicket(), firstTicket);

    SignIn->Logout();
    EXPECT_FALSE(App->Authenticated());
    EXPECT_FALSE(App->ServerTimeValid());
    EXPECT_EQ(VantleApplication::UTCServerTime(), Engine::DateTime::MinValue());
    EXPECT_FALSE(Client().IsClientLoggedIn());
    Frames(3); // the release goes out with the old ticket and ends by itself

    // Logging out again is harmless but logged. The count of 1 also shows that the first logout
    // raised no such error.
    SignIn->Logout();
    EXPECT_EQ(Capture->Count(Engine::LogType::Error, "Attempting to Logout of unauthenticated session."), 1);
}

TEST_F(SignInTest, ARefusedHeartbeatAsksForASignInEveryCycle) {
    // A client version that the server refuses, so that the sign-in works but each heartbeat ends
    // in VersionError.
    App->_clientVersion = 9;
    ASSERT_NE(Login(), nullptr);
    SignIn->BeginScheduledHeartbeat();
    Frames(3);
    EXPECT_EQ(SignIn->Session()->LatestHeartbeatResult(), Result::VersionError);
    EXPECT_EQ(Events, std::vector<std::string>{"ApplicationReauthenticate"});
    // Long enough for one more heartbeat cycle and too short for two.
    Seconds(121);
    EXPECT_EQ(Events.size(), 2u);

    // Paused syncs send nothing; a resume sends at once.
    App->SetPauseAutomatedSyncs(true);
    Seconds(130);
    EXPECT_EQ(Events.size(), 2u);
    App->SetPauseAutomatedSyncs(false);
    Frames(3);
    EXPECT_EQ(Events.size(), 3u);
    // Coming back from an application pause sends a heartbeat at once as well, without waiting for
    // the cycle.
    App->OnApplicationPause(true);
    App->OnApplicationPause(false);
    Frames(3);
    EXPECT_EQ(Events.size(), 4u);
}

// Walks through the two stages that must precede a social sign-in: first the helper is not
// initialised, then it is, but nobody has logged in. Both errors arrive within the call itself,
// which is why nothing is pumped here.
TEST_F(SignInTest, SocialSignInNeedsTheClientReady) {
    SignIn->Login(true, Authenticator::Facebook, nullptr,
                  [&](const AuthenticationError& e) { LastError = e; });
    EXPECT_EQ(LastError.InternalError, AuthenticationError::InternalErrorCode::FacebookInitializationError);
    FacebookHelper::InitializeFacebook(nullptr);
    SignIn->Login(true, Authenticator::Facebook, nullptr,
                  [&](const AuthenticationError& e) { LastError = e; });
    EXPECT_EQ(LastError.InternalError, AuthenticationError::InternalErrorCode::FacebookLoginError);
    // Neither attempt put a request in the queue.
    EXPECT_EQ(Client().Pending(), 0u);
}

TEST_F(SignInTest, ASignInAsAnotherPlayerIsRefusedAndKeepsTheRunningTicket) {
    PlayFabPlayerSession* session = Login();
    ASSERT_NE(session, nullptr);
    // Noted before the second sign-in, to show at the end that the running session still uses it.
    std::string ticket = Client().SessionTicket();
    std::optional<PlayFabPlayerSession*> other;
    // The same application signing in with a social identity that belongs to another account.
    Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server->Dir.Path)});
    Tandor::ServerContent content = Tandor::Testing::TestContent();
    FacebookHelper::ConfiguredToken = Tandor::Operator(store, content, Server->Clock).IssueSocialToken("Bo");
    FacebookHelper::InitializeFacebook(nullptr);
    FacebookHelper::LoginFacebook(nullptr, nullptr);
    bool refused = false;
    SignIn->Login(
        true, Authenticator::Facebook, [&](PlayFabPlayerSession& s) { other = &s; },
        [&](const AuthenticationError& e) {
            // Only the error for a different player counts. Any other failure leaves the flag
            // false and fails the test below.
            refused = e.InternalError == AuthenticationError::InternalErrorCode::PlayFabIdError;
        });
    Pump([&] { return refused || other.has_value(); });
    EXPECT_TRUE(refused);
    EXPECT_EQ(SignIn->Session(), session);
    EXPECT_EQ(Client().SessionTicket(), ticket);
}

TEST_F(SignInTest, ErrorsAreReportedOnceSignedInCountedAndKeptWhenTheReportFails) {
    App->_errorsAsPlaystreamEvents = true;
    ErrorReports reports(*App);
    reports.Start();
    // Equal messages are counted singly while they wait, so 25 are expected; they are folded
    // together only in the report.
    for (int i = 0; i < 25; ++i)
        Engine::Log::Error("the same trouble");
    Engine::Log::Warning("not reported");
    Frames(2);
    EXPECT_EQ(reports.Waiting(), 25u) << "nobody to report to yet";

    ASSERT_NE(Login(), nullptr);
    std::string player = SignIn->Session()->Id;
    for (int i = 0; i < 12; ++i)
        Engine::Log::Error("distinct " + std::to_string(i));
    // Gives the reports time to go out now that there is a session; the earlier 25 errors go with
    // the 12 new ones.
    Seconds(12);
    EXPECT_EQ(reports.Waiting(), 0u);

    Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server->Dir.Path)});
    Tandor::ServerContent content = Tandor::Testing::TestContent();
    std::string events = Tandor::Operator(store, content, Server->Clock).Events(player, 10);
    std::vector<nlohmann::json> reportsSent;
    std::istringstream lines(events);
    // The operator lists one JSON object per line, with other kinds of event among them.
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("EventName", "") == "player_error_report") reportsSent.push_back(j);
    }
    // All 37 errors fit into two reports, because the 25 equal ones travel as one entry with an
    // InstanceCount.
    ASSERT_EQ(reportsSent.size(), 2u) << events;
    std::string all = events;
    EXPECT_NE(all.find("\"InstanceCount\":25"), std::string::npos) << events;
    EXPECT_EQ(all.find("not reported"), std::string::npos);

    // Open connections are closed before the server stops, so the next report has nothing left to
    // travel over.
    Client().CloseConnections();
    Server->Server->Stop();
    Engine::Log::Error("while the server is away");
    Engine::Log::Error("while the server is away");
    Frames(3);
    EXPECT_EQ(reports.Waiting(), 2u) << "a failed report puts its errors back";
}

} // namespace

namespace {

// Adds to the signed-in application the parts that hold a player's data. Profile and leaderboard
// share one connection, so requests from both wait in the same place when the logout comes.
class SignOutTest : public SignInTest {
protected:
    void SetUp() override {
        SignInTest::SetUp();
        Profile._databaseConnection = Engine::Handle<PlayFabDataDatabaseConnection>(&Connection);
        Boards._databaseConnection = Engine::Handle<PlayFabDataDatabaseConnection>(&Connection);
        App->_playerProfile = Engine::Handle<PlayFabPlayerProfile>(&Profile);
        App->_leaderboardManager = Engine::Handle<PlayFabLeaderboardManager>(&Boards);
        App->_managedDatabaseConnections = {Engine::Handle<DatabaseConnection>(&Connection)};
    }
    // Plain members instead of scene components. Connection is declared first and so destroyed
    // last, after the two that refer to it.
    PlayFabDataDatabaseConnection Connection;
    PlayFabPlayerProfile Profile;
    PlayFabLeaderboardManager Boards;
};

TEST_F(SignOutTest, LogOutAnswersWhatIsStillQueuedOnceAndTheNextPlayerInheritsNothing) {
    PlayFabPlayerSession* first = Login();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Profile, &Profile);
    std::string firstId = first->Id;
    std::optional<bool> refreshed;
    // Asks again on each pass until some answer has arrived. A refusal ends the wait too, so
    // validity is checked separately afterwards.
    ASSERT_TRUE(Pump([&] {
        if (!refreshed) Profile.Refresh([&](bool ok) { refreshed = ok; });
        return refreshed.has_value();
    }));
    ASSERT_TRUE(Profile.IsValid());

    // Queued but not yet sent: a profile read and a leaderboard query.
    int profileAnswers = 0, boardAnswers = 0;
    // A failure adds 1 and a success 100, so a total of exactly 1 proves a single refusal: 2 would
    // mean it was answered twice, 101 that a success came as well.
    Profile.Refresh([&](bool ok) { profileAnswers += ok ? 100 : 1; });
    Boards.GetLeaderboard("Score", 0, 5, -1, [&](const PlayFabLeaderboardManager::Rows* rows) {
        boardAnswers += rows ? 100 : 1;
    });
    // And a call that keeps retrying while the server cannot be reached.
    PlayFabAPIRequestWrapper<int, int> retrying(
        [](const int&, auto, auto onFailure) {
            PlayFabError e;
            e.HttpCode = 503;
            e.Error = PlayFabErrorCode::ServiceUnavailable;
            onFailure(e);
        },
        0);
    // The request fails with 503 each time, so the wrapper is still busy retrying when the logout
    // comes.
    auto retry = Host->StartTask(retrying.Run(50, 1, 0));
    Frames(3);
    ASSERT_TRUE(retrying.Running());

    SignIn->Logout();
    // Checked without running a frame in between: the logout itself has to answer what was queued.
    EXPECT_EQ(profileAnswers, 1);
    EXPECT_EQ(boardAnswers, 1);
    EXPECT_TRUE(Connection.ReadRequests.empty());
    EXPECT_FALSE(Profile.IsValid());
    EXPECT_EQ(Boards.EntryCount(), 0u);
    // Time for the retry loop to notice the logout. It must end with NotAuthenticated, not with
    // the 503 it was retrying on.
    Seconds(3);
    EXPECT_FALSE(retry.IsRunning());
    ASSERT_TRUE(retrying.Error);
    EXPECT_EQ(retrying.Error->Error, PlayFabErrorCode::NotAuthenticated);

    // The next player, on the same application, signs in with a social token of another account.
    ASSERT_FALSE(SocialLogin("Bo").empty());
    ASSERT_NE(SignIn->Session()->Id, firstId);
    // Still 1 after the new sign-in, so no old callback is answered again on behalf of the next
    // player.
    EXPECT_EQ(profileAnswers, 1);
    EXPECT_EQ(boardAnswers, 1);
    EXPECT_FALSE(Profile.IsValid());
    // Emptied so that the loop below asks anew instead of taking the first player's answer.
    refreshed.reset();
    ASSERT_TRUE(Pump([&] {
        if (!refreshed) Profile.Refresh([&](bool r) { refreshed = r; });
        return refreshed.has_value();
    }));
    EXPECT_EQ(Profile.Id(), SignIn->Session()->Id);
}

} // namespace

namespace {

// The log is uploaded with error reports: what proves who the player is must never be in it.
TEST_F(SignInTest, NoTicketTokenOrDeviceIdReachesTheLog) {
    const std::string token = SocialLogin("Ann");
    ASSERT_FALSE(token.empty());
    // Copied now, since the logout below ends the session it belongs to.
    const std::string ticket = SignIn->Session()->SessionTicket();
    SignIn->BeginScheduledHeartbeat();
    Frames(3);
    // Failures that are logged: a function refused with the credentials among its arguments, and
    // a device sign-in of an account that does not exist.
    std::optional<bool> refused;
    PlayFabCloudScriptRequestWrapper::Execute(
        "NoSuchFunction", nlohmann::json{{"SessionTicket", ticket}, {"DeviceId", *App->DeviceId()}}.dump(),
        [&](const std::string&) { refused = false; }, [&](const PlayFabError&) { refused = true; });
    Pump([&] { return refused.has_value(); });
    EXPECT_EQ(refused, true);
    SignIn->Logout();
    // The earlier sign-in was a social one, so this device has no account of its own and the
    // attempt fails.
    EXPECT_EQ(Login(false), nullptr);
    Frames(3);
    // With an empty log the loop below would pass without checking anything.
    ASSERT_GT(Capture->Entries().size(), 0u) << "the failures were logged";
    for (const auto& e : Capture->Entries()) {
        EXPECT_EQ(e.Message.find(ticket), std::string::npos) << e.Message;
        EXPECT_EQ(e.Message.find(token), std::string::npos) << e.Message;
        EXPECT_EQ(e.Message.find(*App->DeviceId()), std::string::npos) << e.Message;
    }
}

} // namespace
