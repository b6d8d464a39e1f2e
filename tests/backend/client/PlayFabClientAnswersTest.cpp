// The client's reading of answers that a real server would not send.
#include "backend/client/PlayFabClient.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

using Vantle::PlayFab::LoginResult;
using Vantle::PlayFab::PlayFabClient;
using Vantle::PlayFab::PlayFabError;

TEST(PlayFabClientAnswers, ASignInAnswerWithAMistypedMemberStillReachesOneCallback) {
    httplib::Server server;
    std::string answer;
    server.Post("/Client/LoginWithCustomID", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "application/json");
    });
    // A connection serves one request and is then closed, so the next pass of the loop opens a new
    // one and no server thread sits waiting on an old one.
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    Engine::LogCapture logs;

    PlayFabClient client;
    client.ServerUrl = "http://127.0.0.1:" + std::to_string(port);
    for (const char* newlyCreated : {"null", "\"yes\"", "1", "true"}) {
        SCOPED_TRACE(newlyCreated);
        // The server thread reads this string through a reference and without a lock. WaitIdle
        // ends one pass's request before the next pass assigns it.
        answer =
            std::string(
                R"({"code":200,"status":"OK","data":{"PlayFabId":"P1","SessionTicket":"T1","NewlyCreated":)") +
            newlyCreated + "}}";
        std::optional<LoginResult> signedIn;
        int errors = 0;
        client.LoginWithCustomID(
            "device", true, [&](const LoginResult& r) { signedIn = r; },
            [&](const PlayFabError&) { ++errors; });
        client.WaitIdle();
        // The callbacks write to locals of this pass, so the queue is emptied before the checks
        // read them and before they go out of scope.
        Engine::MainThreadQueue::Main().Drain();
        ASSERT_TRUE(signedIn.has_value());
        EXPECT_EQ(errors, 0);
        EXPECT_EQ(signedIn->SessionTicket, "T1");
        // Just the JSON literal true counts: null, "yes" and 1 read as false, while the ticket
        // beside them still arrives.
        EXPECT_EQ(signedIn->NewlyCreated, std::string_view(newlyCreated) == "true");
    }
    client.CloseConnections();
    server.stop();
    thread.join();
}
