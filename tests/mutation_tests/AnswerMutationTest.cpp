/*
 * Damages HTTP answers and JSON bodies and checks that each exchange still ends in one callback. A
 * loopback server on its own thread hands out the bytes last set, while the test thread sends a
 * request, waits for the client to go idle and then drains the queue that delivers the callback.
 * The first test damages the raw bytes, framing included; the last damages the JSON before it is
 * framed, so that the damage gets past the HTTP layer to the code that reads the fields.
 */
#include "Mutation.h"

#include "backend/client/PlayFabClient.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "server/Gzip.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace MutationTests;

namespace {

/// A loopback server that answers every request with whatever bytes it is given, framing and all,
/// then closes the connection: how an answer damaged anywhere, status line included, is served.
class RawServer {
public:
    // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
    // reads it back for Url. The thread starts last because Serve uses the listening socket at
    // once.
    RawServer() {
        mListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(mListen, 16);
        socklen_t length = sizeof address;
        getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Serve(); });
    }
    // The flag is set before the shutdown wakes accept: accept then fails, Serve goes back to its
    // loop test and leaves. In the other order the loop could go round again on a dead socket. The
    // join comes last, so no member is destroyed while Serve still uses it.
    ~RawServer() {
        mStopping = true;
        shutdown(mListen, SHUT_RDWR);
        close(mListen);
        mThread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    // The answer stays in place until the next call, so a client that asks twice gets the same
    // bytes twice.
    void SetAnswer(std::string bytes) {
        std::lock_guard lock(mMutex);
        mAnswer = std::move(bytes);
    }

private:
    void Serve() {
        while (!mStopping) {
            int connection = accept(mListen, nullptr, nullptr);
            if (connection < 0) continue;
            ReadRequest(connection);
            std::string answer;
            {
                // The copy keeps the lock short: a slow client holds up the sending below, but not
                // SetAnswer.
                std::lock_guard lock(mMutex);
                answer = mAnswer;
            }
            // send may take only part of the bytes, so the loop goes on from where it stopped.
            // MSG_NOSIGNAL turns a client that has already hung up into an error return instead of
            // a SIGPIPE that would end the test program.
            for (std::size_t sent = 0; sent < answer.size();) {
                ssize_t n = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += std::size_t(n);
            }
            shutdown(connection, SHUT_WR);
            close(connection);
        }
    }
    /// Reads the head and a body of the length it gives, so the answer is not cut by a reset.
    static void ReadRequest(int connection) {
        std::string request;
        char buffer[4096];
        std::size_t headEnd = std::string::npos, need = 0;
        // The 4 is the blank line that ends the head. With a head of 100 bytes and a content
        // length of 20, reading goes on until 124 bytes are in. Until the head is complete the
        // first test decides alone, so npos never enters the sum.
        while (headEnd == std::string::npos || request.size() < headEnd + 4 + need) {
            ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, std::size_t(n));
            if (headEnd == std::string::npos && (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
                std::string head = request.substr(0, headEnd);
                for (char& ch : head)
                    ch = char(std::tolower(static_cast<unsigned char>(ch)));
                // 15 is the length of "content-length:", and strtoul skips the space after it. The
                // head was lowered first because header names may come in any case. Without the
                // header need stays 0 and the request ends at its blank line.
                if (auto at = head.find("content-length:"); at != std::string::npos)
                    need = std::strtoul(head.c_str() + at + 15, nullptr, 10);
            }
        }
    }

    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::mutex mMutex;
    std::string mAnswer;
    std::thread mThread;
};

// Compression comes before framing, so Content-Length and the chunk sizes count the bytes on the
// wire, not those of the body.
std::string Answer(int status, const std::string& body, bool gzip, bool chunked) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Bad Request") +
                       "\r\nContent-Type: application/json; charset=utf-8\r\n";
    std::string payload = gzip ? Tandor::Gzip::Compress(body) : body;
    if (gzip) head += "Content-Encoding: gzip\r\n";
    if (!chunked) return head + "Content-Length: " + std::to_string(payload.size()) + "\r\n\r\n" + payload;
    std::string framed;
    // A payload of 100 bytes becomes chunks of 40, 40 and 20 bytes, whose sizes are written in
    // hexadecimal as 28, 28 and 14. An empty payload gives only the closing chunk of size 0.
    for (std::size_t at = 0; at < payload.size(); at += 40) {
        std::string piece = payload.substr(at, 40);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        framed += size + piece + "\r\n";
    }
    return head + "Transfer-Encoding: chunked\r\n\r\n" + framed + "0\r\n\r\n";
}

const std::string kTimeAnswer = R"({"code":200,"status":"OK","data":{"Time":"2026-03-10T12:00:00.000Z"}})";
const std::string kLoginAnswer =
    R"({"code":200,"status":"OK","data":{"PlayFabId":"5D1F0A2B3C4D5E6F","SessionTicket":"5D1F0A2B3C4D5E6F-ticket","NewlyCreated":true}})";
const std::string kCloudAnswer =
    R"({"code":200,"status":"OK","data":{"FunctionName":"Heartbeat","FunctionResult":{"HeartbeatResult":0,"UTCExpireTime":"2026-03-10T12:05:00.000Z"},"Logs":[],"Error":null}})";
const std::string kErrorAnswer =
    R"({"code":400,"status":"BadRequest","error":"AccountNotFound","errorCode":1001,"errorMessage":"User not found"})";

} // namespace

TEST(AnswerMutation, DamagedHttpAnswersCompleteOnceWithWhatArrived) {
    RawServer server;
    Engine::MainThreadQueue queue;
    Engine::HttpClient client(queue);
    // Between them these cover gzip with a length, gzip in chunks, and a plain chunked error, so
    // edits can land in each kind of framing.
    const std::string originals[] = {Answer(200, kTimeAnswer, true, false),
                                     Answer(200, kLoginAnswer, true, true),
                                     Answer(400, kErrorAnswer, false, true)};
    // The callback writes to locals of this lambda, so the exchange has to be finished by WaitIdle
    // and Drain before it returns. Counting the completions catches a callback that never comes as
    // well as one that comes twice.
    auto exchange = [&](const std::string& answer) {
        server.SetAnswer(answer);
        int completions = 0;
        Engine::HttpResponse got;
        client.Send(Engine::HttpRequest::Get(server.Url() + "/Client/GetTime", 10),
                    [&](Engine::HttpResponse r) {
                        ++completions;
                        got = std::move(r);
                    });
        client.WaitIdle();
        queue.Drain();
        EXPECT_EQ(completions, 1);
        return got;
    };
    RunCases("http answer", Iterations(400), [&](Mutator& m) {
        const std::string& original = originals[std::size_t(m.Below(3))];
        Bytes bytes = m.MutateBytes(Bytes(original.begin(), original.end()));
        Engine::HttpResponse r = exchange(std::string(bytes.begin(), bytes.end()));
        // An edit may leave the answer readable, so success is allowed here. Only a failure
        // without a reason is wrong.
        if (!r.Succeeded()) {
            EXPECT_FALSE(r.Error.empty()) << "a failed exchange says why";
        }
    });
    // An undamaged answer after the run shows that the client still works. The body must equal the
    // plain JSON although it travelled compressed.
    Engine::HttpResponse r = exchange(originals[0]);
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Body, kTimeAnswer);
}

// Found by the long run: an answer whose status line lost its version ("HTTP/200 OK") came
// through with no status and no transfer error: neither a success nor a failure with a reason.
TEST(AnswerMutation, AnAnswerWithoutAStatusIsAFailureWithAReason) {
    RawServer server;
    Engine::MainThreadQueue queue;
    Engine::HttpClient client(queue);
    // One answer carries a body and the other is empty, so the reason for the failure cannot
    // depend on there being a body.
    for (const std::string answer :
         {"HTTP/200 OK\r\nContent-Length: 2\r\n\r\n{}", "HTTP/200 OK\r\nContent-Length: 0\r\n\r\n"}) {
        server.SetAnswer(answer);
        Engine::HttpResponse got;
        client.Send(Engine::HttpRequest::Get(server.Url() + "/Client/GetTime", 10),
                    [&](Engine::HttpResponse r) { got = std::move(r); });
        client.WaitIdle();
        queue.Drain();
        EXPECT_FALSE(got.Succeeded()) << answer;
        EXPECT_FALSE(got.Error.empty()) << answer;
    }
}

// The backend client reads the wire's envelope and the calls' records from the answer: a damaged
// one is an error to the caller, never a crash, and exactly one callback runs.
TEST(AnswerMutation, DamagedServiceAnswersReachExactlyOneCallback) {
    RawServer server;
    auto& client = Vantle::PlayFab::PlayFabClient::Instance();
    // The client is one shared instance, so its address is kept here and put back at the end of
    // the test.
    const std::string previousUrl = client.ServerUrl;
    client.ServerUrl = server.Url();
    int callbacks = 0;
    auto onError = [&](const Vantle::PlayFab::PlayFabError&) { ++callbacks; };
    // The success and the error callback raise the same counter, so a count of 1 means that
    // exactly one of them ran, whichever it was.
    auto call = [&](int which) {
        callbacks = 0;
        switch (which) {
        case 0:
            client.GetTime([&](const Engine::DateTime&) { ++callbacks; }, onError);
            break;
        case 1:
            client.LoginWithCustomID(
                "device", true, [&](const Vantle::PlayFab::LoginResult&) { ++callbacks; }, onError);
            break;
        default: {
            Vantle::PlayFab::ExecuteCloudScriptRequest request;
            request.FunctionName = "Heartbeat";
            client.ExecuteCloudScript(
                request, [&](const Vantle::PlayFab::ExecuteCloudScriptResult&) { ++callbacks; }, onError);
            break;
        }
        }
        client.WaitIdle();
        Engine::MainThreadQueue::Main().Drain();
        EXPECT_EQ(callbacks, 1);
    };
    const std::string bodies[] = {kTimeAnswer, kLoginAnswer, kCloudAnswer};
    RunCases("service answer", Iterations(400), [&](Mutator& m) {
        const int which = m.Below(3);
        // MutateJson keeps the document well-formed, so wrong types and missing members reach the
        // record readers; MutateText may also break the syntax itself.
        std::string body = m.Below(2) ? m.MutateJson(bodies[which]) : m.MutateText(bodies[which]);
        // The damaged body is framed with its true length and compression. Three answers in four
        // say 200, the rest 400, whatever code the body itself gives.
        server.SetAnswer(Answer(m.Below(4) ? 200 : 400, body, m.Below(2), m.Below(2)));
        call(which);
    });
    server.SetAnswer(Answer(200, kTimeAnswer, true, false));
    call(0);
    client.ForgetAllCredentials();
    client.ServerUrl = previousUrl;
}
