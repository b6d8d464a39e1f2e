/*
 * Runs WWWUtils downloads and uploads against an HTTP server started inside the test process.
 * Requests run in the background and their callbacks wait in the main thread queue, so a test
 * starts a request, calls Complete and then reads its Outcome. The server's handlers run on other
 * threads and share the release flag and the recorded upload with the test under one mutex.
 */
#include "framework/WWWUtils.h"
#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <thread>

using namespace Engine;
using Vantle::WWWUtils;
namespace fs = std::filesystem;

namespace {

// The callbacks capture this object's address, so it must stay in place until Complete has run
// them. Plain counters are enough because the callbacks run on the thread that drains the queue.
struct Outcome {
    int Successes = 0;
    int Failures = 0;
    std::string Text; ///< The success argument.
    // Starts at -1 because 0 is a status that failures without an HTTP answer really report.
    long Status = -1;
    std::string Error;

    WWWUtils::SuccessCallback OnSuccess() {
        return [this](const std::string& s) {
            ++Successes;
            Text = s;
        };
    }
    WWWUtils::FailureCallback OnFailure() {
        return [this](long status, const std::string& error) {
            ++Failures;
            Status = status;
            Error = error;
        };
    }
};

class WWWUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tandor-www-XXXXXX";
        Dir = mkdtemp(pattern);
        Server.Get("/ghost", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the body contains zero bytes: 4 bytes and the 5 of
            // "ghost" make 9, while a plain literal would end after the first byte.
            res.set_content(std::string("\x0A\0\0\0ghost", 9), "application/octet-stream");
        });
        Server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        Server.Get("/busy", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        Server.Get("/slow", [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(Mutex);
            // The flag is tested before waiting, so a request that arrives after the release does
            // not hang.
            Release.wait(lock, [this] { return Released; });
        });
        Server.Put("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(Mutex);
            Seen = req.headers;
            SeenBody = req.body;
            res.set_content("4", "text/plain");
        });
        // Each connection closes after one request, so no idle one keeps a server thread busy at
        // the end.
        Server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is known and Url works as soon as
        // SetUp returns.
        Port = Server.bind_to_any_port("127.0.0.1");
        Thread = std::thread([this] { Server.listen_after_bind(); });
    }
    void TearDown() override {
        {
            // Must come before stop and join: a /slow handler still waiting would keep the server
            // thread from ending.
            std::lock_guard lock(Mutex);
            Released = true;
        }
        Release.notify_all();
        Server.stop();
        Thread.join();
        fs::remove_all(Dir);
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(Port) + path; }
    /// Lets the requests finish, then runs their callbacks as the frame loop would.
    static void Complete() {
        // The order matters, as draining first could find the queue still empty and leave the
        // callbacks unrun.
        HttpClient::Shared().WaitIdle();
        MainThreadQueue::Main().Drain();
    }

    fs::path Dir;
    httplib::Server Server;
    std::thread Thread;
    int Port = 0;
    // Guards Released, Seen and SeenBody.
    std::mutex Mutex;
    std::condition_variable Release;
    bool Released = false;
    httplib::Headers Seen;
    std::string SeenBody;
};

} // namespace

TEST_F(WWWUtilsTest, GetFileWritesTheBodyAndPassesThePath) {
    Outcome o;
    // The Ghosts folder does not exist yet, so the download has to create it.
    std::string path = (Dir / "Ghosts" / "a.ghost").string();
    WWWUtils::GetFile(Url("/ghost"), path, 10, o.OnSuccess(), o.OnFailure());
    EXPECT_EQ(o.Successes, 0); // nothing before the main thread drains its queue
    Complete();
    EXPECT_EQ(o.Successes, 1);
    EXPECT_EQ(o.Text, path);
    EXPECT_EQ(Files::ReadBytes(path)->size(), 9u);
}

TEST_F(WWWUtilsTest, GetFileFailuresAreReportedAndOnlyUnexpectedStatusesLogged) {
    struct Case {
        std::string url;
        int timeout;
        long status;
        int errorLines;
    };
    // A 404 is logged as an error but a 503 is not. The last two get no HTTP answer, one by
    // running past its 1 s limit and one by its scheme, and report status 0 without an error line.
    const Case cases[] = {
        {Url("/missing"), 10, 404, 1},
        {Url("/busy"), 10, 503, 0},
        {Url("/slow"), 1, 0, 0},
        {"ftp://127.0.0.1/ghost", 10, 0, 0},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        Outcome o;
        std::string path = (Dir / "never.ghost").string();
        WWWUtils::GetFile(c.url, path, c.timeout, o.OnSuccess(), o.OnFailure());
        Complete();
        EXPECT_EQ(o.Failures, 1) << c.url;
        EXPECT_EQ(o.Successes, 0) << c.url;
        EXPECT_EQ(o.Status, c.status) << c.url;
        EXPECT_FALSE(o.Error.empty()) << c.url;
        EXPECT_EQ(capture.Count(LogType::Error), c.errorLines) << c.url;
        // A failed download must not leave a file behind, not even an empty one.
        EXPECT_FALSE(Files::Exists(path)) << c.url;
    }
}

TEST_F(WWWUtilsTest, GetFileThatCannotBeStoredIsAFailure) {
    // The file takes the place of the parent folder, so the request succeeds and the storing
    // fails.
    ASSERT_TRUE(Files::WriteText(Dir / "blocked", "a file where a folder should be"));
    Outcome o;
    WWWUtils::GetFile(Url("/ghost"), (Dir / "blocked" / "a.ghost").string(), 10, o.OnSuccess(),
                      o.OnFailure());
    Complete();
    EXPECT_EQ(o.Successes, 0);
    EXPECT_EQ(o.Failures, 1);
    EXPECT_NE(o.Error.find("Could not write"), std::string::npos);
}

TEST_F(WWWUtilsTest, SendFilePutsTheBodyWithTheCallersHeadersAndItsContentType) {
    const std::vector<uint8_t> ghost = {10, 0, 0, 0, 'g'};
    WWWUtils::Headers headers;
    headers["Ticket"] = "match-7";
    // This value is expected to be replaced, not sent beside the fixed one, hence the count of 1
    // below.
    headers["Content-Type"] = "text/plain";
    Outcome o;
    WWWUtils::SendFile(Url("/upload"), 10, &headers, ghost, o.OnSuccess(), o.OnFailure());
    Complete();
    EXPECT_EQ(o.Successes, 1);
    EXPECT_EQ(o.Text, "4");
    {
        std::lock_guard lock(Mutex);
        EXPECT_EQ(SeenBody, std::string("\x0A\0\0\0g", 5));
        EXPECT_EQ(Seen.count("Content-Type"), 1u);
        EXPECT_EQ(Seen.find("Content-Type")->second, "application/octet-stream; charset=UTF-8");
        EXPECT_EQ(Seen.find("Ticket")->second, "match-7");
    }

    Outcome bare;
    // Both the headers and the failure callback may be null for an upload that succeeds.
    WWWUtils::SendFile(Url("/upload"), 10, nullptr, ghost, bare.OnSuccess(), nullptr);
    Complete();
    EXPECT_EQ(bare.Successes, 1);
    std::lock_guard lock(Mutex);
    // The handler overwrites Seen on each upload, so a ticket found here would have leaked from
    // the first request.
    EXPECT_EQ(Seen.count("Ticket"), 0u);
    EXPECT_EQ(Seen.find("Content-Type")->second, "application/octet-stream; charset=UTF-8");
}
