/*
 * Runs HttpClient against an httplib server that listens on its own thread, and tests Gzip and
 * TcpClient separately. SetUp installs the routes, binds a loopback port and starts listening.
 * Exchange sends a request, waits until the client is idle and then drains the MainThreadQueue,
 * which is where the completion has to run. The /slow route and the tests share Entered and
 * Released under SlowMutex, so a test can tell when a request is being answered.
 */
#include "engine/net/HttpClient.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/Gzip.h"
#include "engine/net/TcpClient.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <httplib.h>
#include <thread>

using namespace Engine;

namespace {

/// A real HTTP server on a free loopback port.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2000, 'a'), "text/plain");
        });
        Server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        // Sends back the headers it saw, joined by bars and followed by the body, so that one
        // comparison covers both.
        Server.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string seen = req.get_header_value("Content-Type") + "|" + req.get_header_value("Ticket") +
                               "|" + req.get_header_value("Content-Encoding") + "|" + req.body;
            res.set_content(seen, "application/octet-stream");
        });
        Server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/octet-stream");
        });
        // Announces its arrival through Entered, then holds the response until Released is set.
        // One condition variable serves both directions, which works because each wait checks its
        // own flag.
        Server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(SlowMutex);
            Entered = true;
            SlowRelease.notify_all();
            SlowRelease.wait(lock, [this] { return Released; });
            res.set_content("late", "text/plain");
        });
        Server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        Server.set_keep_alive_max_count(1); // no idle connections for stop() to wait out
        // Binding before the thread starts means Port is settled by the time a test calls Url.
        Port = Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(Port, 0);
        Thread = std::thread([this] { Server.listen_after_bind(); });
    }
    void TearDown() override {
        {
            // A handler may still be waiting in /slow after a timeout or a cancel. It has to be
            // let go before the server is stopped and joined, or the join could hang. Setting the
            // flag under the lock keeps the wake-up from being missed.
            std::lock_guard lock(SlowMutex);
            Released = true;
        }
        SlowRelease.notify_all();
        Server.stop();
        Thread.join();
    }

    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(Port) + path; }

    /// Sends and waits for the completion, which must arrive through the queue.
    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> result;
        Client.Send(std::move(request), [&](HttpResponse r) { result = std::move(r); });
        Client.WaitIdle();
        // The transfer is over at this point, yet the callback must not have run: that may happen
        // only in Drain, on this thread.
        EXPECT_FALSE(result.has_value()) << "completed outside the main thread's queue";
        Queue.Drain();
        EXPECT_TRUE(result.has_value());
        // The empty response lets the test carry on after the failure has been recorded.
        return result ? std::move(*result) : HttpResponse{};
    }

    httplib::Server Server;
    std::thread Thread;
    int Port = 0;
    std::mutex SlowMutex;
    std::condition_variable SlowRelease;
    bool Released = false;
    bool Entered = false;
    // Declared ahead of Client, which is built from it. Members are destroyed in reverse order, so
    // the queue outlives the client.
    MainThreadQueue Queue;
    HttpClient Client{Queue};
};

} // namespace

TEST_F(HttpClientTest, GetDecodesGzipAndFollowsRedirects) {
    HttpResponse r = Exchange(HttpRequest::Get(Url("/text")));
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.Status, 200);
    ASSERT_NE(r.FindHeader("content-encoding"), nullptr);
    // The header still tells how the body travelled, although Body is already decoded.
    EXPECT_EQ(*r.FindHeader("content-encoding"), "gzip");
    EXPECT_EQ(r.Body, std::string(2000, 'a'));
    EXPECT_EQ(Exchange(HttpRequest::Get(Url("/redirect"))).Body, std::string(2000, 'a'));
}

TEST_F(HttpClientTest, PutSendsHeadersInOrderAndCompressedBodies) {
    // The explicit length of 7 (two control bytes and five letters) keeps the leading zero byte,
    // which would otherwise end the string at once.
    HttpRequest put = HttpRequest::Put(Url("/echo"), std::string("\0\1ghost", 7));
    put.SetHeader("Ticket", "T-1");
    put.SetHeader("content-type", "text/plain");
    put.SetHeader("Content-Type", "application/octet-stream; charset=UTF-8"); // replaces, case aside
    HttpResponse r = Exchange(put);
    EXPECT_EQ(r.Status, 200);
    // The length is 39 for the content type, 6 for the ticket with its bars, and 7 for the body,
    // 52 in all. Nothing stands between the last two bars because no Content-Encoding was sent.
    EXPECT_EQ(r.Body, std::string("application/octet-stream; charset=UTF-8|T-1||\0\1ghost", 52));
    EXPECT_EQ(put.Headers.size(), 2u);

    HttpRequest zipped = HttpRequest::Put(Url("/echo"), std::string(5000, 'z'));
    zipped.CompressBody = true;
    EXPECT_EQ(Exchange(zipped).Body, "||gzip|" + std::string(5000, 'z')); // the server undid the gzip

    EXPECT_EQ(Exchange(HttpRequest::Post(Url("/echo"), "{\"a\":1}")).Body, "{\"a\":1}");
}

TEST_F(HttpClientTest, FailuresCarryStatusAndErrorText) {
    HttpResponse missing = Exchange(HttpRequest::Get(Url("/missing")));
    EXPECT_FALSE(missing.Succeeded());
    // A 404 is a completed transfer: the body is kept and TransferFailed stays false, but the
    // request does not count as succeeded.
    EXPECT_FALSE(missing.TransferFailed);
    EXPECT_EQ(missing.Status, 404);
    EXPECT_NE(missing.Error.find("404"), std::string::npos);
    EXPECT_EQ(missing.Body, "no such thing");

    HttpRequest capped = HttpRequest::Get(Url("/text"));
    // The 2000 equal bytes take far less than 100 as gzip, so it is the decoded size that runs
    // into this limit.
    capped.MaxResponseBytes = 100;
    HttpResponse big = Exchange(capped);
    EXPECT_TRUE(big.TransferFailed);
    EXPECT_NE(big.Error.find("exceeds 100 bytes"), std::string::npos);
    EXPECT_LE(big.Body.size(), 100u);

    // The route does not answer before TearDown, so only the time limit can end this exchange. No
    // status was received, hence 0.
    HttpResponse slow = Exchange(HttpRequest::Get(Url("/slow"), 0.2));
    EXPECT_EQ(slow.Status, 0);
    EXPECT_TRUE(slow.TransferFailed);
    EXPECT_NE(slow.Error.find("timed out"), std::string::npos) << slow.Error;

    HttpResponse refused = Exchange(HttpRequest::Get("http://127.0.0.1:1/"));
    EXPECT_EQ(refused.Status, 0);
    EXPECT_FALSE(refused.Error.empty());

    // Unsupported schemes and a bare path still complete through the queue like other failures, as
    // Exchange requires.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "/relative"}) {
        HttpResponse bad = Exchange(HttpRequest::Get(address));
        EXPECT_EQ(bad.Status, 0) << address;
        EXPECT_NE(bad.Error.find("only http and https"), std::string::npos) << address;
    }
}

TEST_F(HttpClientTest, CancelledRequestsNeverComplete) {
    int called = 0;
    // Once before it can have started, once while the server is answering it.
    Client.Cancel(Client.Send(HttpRequest::Get(Url("/slow")), [&](HttpResponse) { ++called; }));
    auto id = Client.Send(HttpRequest::Get(Url("/slow")), [&](HttpResponse) { ++called; });
    {
        // Waits until a /slow handler is running, so the cancel comes while the server holds a
        // response open.
        std::unique_lock lock(SlowMutex);
        SlowRelease.wait(lock, [this] { return Entered; });
    }
    Client.Cancel(id);
    Client.WaitIdle();
    // Without draining, a count of zero would prove nothing, as completions run only from the
    // queue.
    Queue.Drain();
    EXPECT_EQ(called, 0);
}

TEST(Gzip, RoundTripsAndRejectsDamage) {
    std::string text(10000, 'q');
    std::string packed = Gzip::Compress(text);
    EXPECT_LT(packed.size(), text.size());
    EXPECT_EQ(Gzip::Decompress(packed), text);
    // A stream cut in half gives no value rather than part of the text.
    EXPECT_FALSE(Gzip::Decompress(packed.substr(0, packed.size() / 2)).has_value());
    EXPECT_FALSE(Gzip::Decompress("plain text").has_value());
    // The second argument limits the output: 10000 bytes do not fit in 100, and the result is no
    // value instead of a shortened text.
    EXPECT_FALSE(Gzip::Decompress(packed, 100).has_value());
}

TEST(TcpClient, ExchangesBytesAndReportsFailures) {
    // A one-shot peer that echoes what it reads.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one, and getsockname then writes it into addr for the
    // client to use.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    // Listening starts before the thread does, so the client can connect even if accept has not
    // been reached yet.
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::thread peer([listener] {
        int s = ::accept(listener, nullptr, nullptr);
        uint8_t buffer[4];
        // MSG_WAITALL waits for all four bytes, so the echo is complete even if they arrive in
        // pieces.
        ssize_t n = ::recv(s, buffer, sizeof(buffer), MSG_WAITALL);
        if (n > 0) ::send(s, buffer, static_cast<size_t>(n), 0);
        ::close(s);
    });
    TcpClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", ntohs(addr.sin_port), 5)) << client.Error();
    const uint8_t out[4] = {1, 2, 3, 4};
    uint8_t in[4] = {};
    EXPECT_TRUE(client.Write(out));
    EXPECT_TRUE(client.Read(in));
    EXPECT_EQ(std::memcmp(in, out, 4), 0);
    EXPECT_FALSE(client.Read(in)); // the peer has closed
    EXPECT_NE(client.Error().find("closed"), std::string::npos);
    peer.join();
    ::close(listener);

    EXPECT_FALSE(client.Connect("127.0.0.1", 1, 5));
    EXPECT_NE(client.Error().find("cannot connect"), std::string::npos);
    // 70000 is above 65535 and has to fail; cut to 16 bits it would become port 4464.
    EXPECT_FALSE(client.Connect("127.0.0.1", 70000, 5));
}
