#include "BackendFixture.h"

#include "backend/PlayFabAuthenticationHelper.h"
#include "backend/PlayFabPlayerSession.h"
#include "server/Operator.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

using namespace Vantle;
using namespace Vantle::PlayFab;
using Vantle::Testing::BackendTest;
using Result = PlayFabPlayerSession::HeartbeatResult;

namespace {

class SessionTest : public BackendTest {
protected:
    std::unique_ptr<PlayFabPlayerSession> Session(const std::string& device) {
        std::string player = SignIn("account-1");
        EXPECT_FALSE(player.empty());
        return std::make_unique<PlayFabPlayerSession>(nullptr, nullptr, nullptr, nullptr, player,
                                                      Client().SessionTicket(), Authenticator::Device, device,
                                                      1);
    }
    void Beat(PlayFabPlayerSession& session) {
        auto handle = Host->StartTask(session.SendHeartbeat());
        Pump([&] { return !handle.IsRunning(); });
    }
};

TEST_F(SessionTest, EmptyIdsAreRefusedWithoutACall) {
    int failures = 0;
    PlayFabAuthenticationHelper::LoginWithId(
        "", true, [](const LoginResult&) { FAIL(); },
        [&](const PlayFabError& e) {
            ++failures;
            EXPECT_EQ(e.Error, PlayFabErrorCode::InvalidDeviceID);
            EXPECT_EQ(e.ErrorMessage, "No ID specified.");
        });
    PlayFabAuthenticationHelper::LoginWithFacebookToken("", true, nullptr, [&](const PlayFabError& e) {
        failures += e.ErrorMessage == "No Facebook token specified.";
    });
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(Client().Pending(), 0u);
}

TEST_F(SessionTest, SignInWithoutCreatingFindsNoAccountThenCreatesOne) {
    std::optional<PlayFabError> error;
    PlayFabAuthenticationHelper::LoginWithId("fresh-device", false, nullptr,
                                             [&](const PlayFabError& e) { error = e; });
    Pump([&] { return error.has_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, PlayFabErrorCode::AccountNotFound);
    EXPECT_EQ(error->HttpCode, 400);
    EXPECT_FALSE(Client().IsClientLoggedIn());

    std::optional<LoginResult> login;
    PlayFabAuthenticationHelper::LoginWithId(
        "fresh-device", true, [&](const LoginResult& r) { login = r; }, nullptr);
    Pump([&] { return login.has_value(); });
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->NewlyCreated);
    EXPECT_EQ(Client().SessionTicket(), login->SessionTicket);
}

TEST_F(SessionTest, ASecondDeviceIsRefusedUntilTheFirstLetsGo) {
    auto first = Session("device-a");
    Beat(*first);
    EXPECT_EQ(first->LatestHeartbeatResult(), Result::Valid);
    EXPECT_GT(first->HeartbeatExpireTime(), Engine::Clock::UtcNow());

    auto second = Session("device-b");
    Beat(*second);
    EXPECT_EQ(second->LatestHeartbeatResult(), Result::DeviceError);

    // The first session's ticket was replaced by the second sign-in; release with a fresh one.
    first->RenewSessionTicket(Client().SessionTicket());
    auto release = Host->StartTask(first->ReleaseHeartbeat());
    Pump([&] { return !release.IsRunning(); });
    EXPECT_EQ(first->LatestHeartbeatResult(), Result::Invalid);

    Beat(*second);
    EXPECT_EQ(second->LatestHeartbeatResult(), Result::Valid);
}

TEST_F(SessionTest, TwoHeartbeatsInOneFrameMakeOneCall) {
    auto session = Session("device-a");
    const size_t sentBefore = Client().Sent();
    auto a = Host->StartTask(session->SendHeartbeat());
    auto b = Host->StartTask(session->SendHeartbeat());
    EXPECT_EQ(Client().Sent() - sentBefore, 1u);
    Pump([&] { return !a.IsRunning() && !b.IsRunning(); });
    EXPECT_EQ(session->LatestHeartbeatResult(), Result::Valid);
}

TEST_F(SessionTest, HeartbeatVerdictsFromTheServer) {
    auto session =
        std::make_unique<PlayFabPlayerSession>(nullptr, nullptr, nullptr, nullptr, SignIn("acct"),
                                               Client().SessionTicket(), Authenticator::Device, "dev", 7);
    Beat(*session);
    EXPECT_EQ(session->LatestHeartbeatResult(), Result::VersionError);
    EXPECT_EQ(PlayFabCloudScriptRequestWrapper::RevisionOption, CloudScriptRevisionOption::Live);

    // A release only gives back a valid heartbeat: nothing is sent for another verdict.
    auto release = Host->StartTask(session->ReleaseHeartbeat());
    EXPECT_FALSE(release.IsRunning());
    EXPECT_EQ(Client().Pending(), 0u);

    Client().ForgetAllCredentials();
    Beat(*session);
    EXPECT_EQ(session->LatestHeartbeatResult(), Result::NotAuthenticated);
}

TEST_F(SessionTest, AFunctionStillInFlightIsNotSentTwice) {
    SignIn("acct");
    std::vector<std::string> outcomes;
    auto call = [&](const std::string& name) {
        PlayFabCloudScriptRequestWrapper::Execute(
            name, "{}", [&, name](const std::string&) { outcomes.push_back(name + " ok"); },
            [&, name](const PlayFabError& e) { outcomes.push_back(name + " " + e.ErrorMessage); });
    };
    const size_t sentBefore = Client().Sent();
    call("RefillTickets");
    call("RefillTickets");
    call("UnlockTrack");
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(
        outcomes[0],
        "RefillTickets Attempting to execute cloud script function whilst another instance already running.");
    EXPECT_EQ(Client().Sent() - sentBefore, 2u);
    Pump([&] { return outcomes.size() == 3; });
    EXPECT_TRUE(PlayFabCloudScriptRequestWrapper::ActiveFunctions().empty());

    PlayFabErrorHelper::SimulateFailure = true;
    call("RefillTickets");
    PlayFabErrorHelper::SimulateFailure = false;
    EXPECT_EQ(outcomes.back(), "RefillTickets Simulating Failures");
    EXPECT_TRUE(PlayFabCloudScriptRequestWrapper::ActiveFunctions().empty());
}

TEST_F(SessionTest, ACallMadeBeforeSignOutIsAnsweredAsSignedOut) {
    SignIn("acct");
    std::optional<PlayFabError> error;
    bool succeeded = false;
    Client().GetTime([&](const Engine::DateTime&) { succeeded = true; },
                     [&](const PlayFabError& e) { error = e; });
    Client().ForgetAllCredentials();
    std::string other = SignIn("someone-else");
    ASSERT_FALSE(other.empty());
    Pump([&] { return error.has_value() || succeeded; });
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, PlayFabErrorCode::NotAuthenticated);
}

TEST_F(SessionTest, AStoppedServerAnswersEveryCallerOnceAsAConnectionError) {
    SignIn("acct");
    Client().CloseConnections(); // so that the stop need not wait out the kept-alive connection
    Server->Server->Stop();
    int answers = 0;
    std::optional<PlayFabError> error;
    for (int i = 0; i < 3; ++i)
        Client().GetTime([&](const Engine::DateTime&) { ++answers; },
                         [&](const PlayFabError& e) {
                             ++answers;
                             error = e;
                         });
    Frames(5);
    EXPECT_EQ(answers, 3);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, PlayFabErrorCode::ConnectionError);
    EXPECT_EQ(PlayFabErrorHelper::RetryPolicy(*error), PlayFabErrorHelper::ErrorRetryPolicy::Always);
}

TEST_F(SessionTest, TicketsWithLineBreaksAreRefused) {
    EXPECT_FALSE(Client().SetSessionTicket("abc\r\nX-Other: 1"));
    EXPECT_FALSE(Client().IsClientLoggedIn());
}

TEST_F(SessionTest, SocialLoginUsesTheGivenTokenAndNeedsInitialisation) {
    bool cancelled = false;
    FacebookHelper::LoginFacebook(nullptr,
                                  [&](bool wasCancelled, const std::string&) { cancelled = wasCancelled; });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Capture->Count(Engine::LogType::Error, "Attempting Facebook Login before initialization."), 1);

    FacebookHelper::InitializeFacebook(nullptr);
    cancelled = false;
    FacebookHelper::LoginFacebook(nullptr,
                                  [&](bool wasCancelled, const std::string&) { cancelled = wasCancelled; });
    EXPECT_TRUE(cancelled) << "no token given: as if the dialog was closed";

    Tandor::Store store({Tandor::BackendServer::DatabaseFile(Server->Dir.Path)});
    Tandor::ServerContent content = Tandor::Testing::TestContent();
    FacebookHelper::ConfiguredToken = Tandor::Operator(store, content, Server->Clock).IssueSocialToken("Ann");
    std::string token;
    FacebookHelper::LoginFacebook([&](const std::string& t) { token = t; }, nullptr);
    ASSERT_FALSE(token.empty());
    std::optional<LoginResult> login;
    PlayFabAuthenticationHelper::LoginWithFacebookToken(
        token, true, [&](const LoginResult& r) { login = r; }, nullptr);
    Pump([&] { return login.has_value(); });
    EXPECT_TRUE(login);
}

} // namespace
