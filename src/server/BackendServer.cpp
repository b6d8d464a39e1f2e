#include "server/BackendServer.h"

#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/UploadService.h"
#include "server/WorldSeed.h"

#include <fmt/core.h>
#include <httplib.h>

#include <sys/socket.h>
#include <thread>

namespace Tandor {

namespace {
// The two ways a bind fails in practice; the socket library does not say which.
constexpr const char* kNoListen = "the port is in use, or the address is not one of this machine's";

// Reads whichever clock the engine has current at the moment, so a game that swaps its clock in
// a test moves the embedded server's time too.
class CurrentClock final : public Engine::IClock {
public:
    double MonotonicSeconds() const override { return Engine::Clock::MonotonicSeconds(); }
    Engine::DateTime UtcNow() const override { return Engine::Clock::UtcNow(); }
};

} // namespace

struct BackendServer::Impl {
    BackendServerOptions Options;
    ServerContent Content;
    CurrentClock EngineClock;
    std::unique_ptr<Store> Data;
    std::unique_ptr<ServerCore> Core;
    std::unique_ptr<ClientApi> Api;
    httplib::Server Http;
    httplib::Server Upload;
    int HttpPort = 0;
    int HttpSocket = -1;
    int UploadSocket = -1;
    int UploadPortNumber = 0;
    std::thread HttpThread;
    std::thread UploadThread;
    bool Started = false;

    void Routes();
};

std::filesystem::path BackendServer::DatabaseFile(const std::filesystem::path& dataDir) {
    return dataDir / "server.sqlite";
}

BackendServer::BackendServer(BackendServerOptions options) : mImpl(std::make_unique<Impl>()) {
    Impl& m = *mImpl;
    m.Options = std::move(options);
    if (!m.Options.Content && m.Options.ContentDir.empty())
        m.Options.ContentDir = ServerContent::FindFolder();
    m.Content = m.Options.Content
                    ? *m.Options.Content
                    : ServerContent::Load(m.Options.ContentDir,
                                          ServerContent::FindMeasuredTimes(m.Options.ContentDir));
    const Engine::IClock& clock = m.Options.Clock ? *m.Options.Clock : m.EngineClock;
    std::filesystem::create_directories(m.Options.DataDir);
    m.Data = std::make_unique<Store>(Store::Options{DatabaseFile(m.Options.DataDir)});
    WorldSeed::Run(*m.Data, m.Content, clock.UtcNow().ToUnixMilliseconds());
    m.Data->Write([&](StoreTx& tx) { tx.Sweep(clock.UtcNow().ToUnixMilliseconds()); });
    WorldSeed::ImportLegendGhosts(*m.Data, m.Options.LegendGhostDir, clock.UtcNow().ToUnixMilliseconds());
    m.Core = std::unique_ptr<ServerCore>(new ServerCore{*m.Data, m.Content, clock, "", m.Options.Host});
    m.Api = std::make_unique<ClientApi>(*m.Core);

    const int threads = std::max(2, m.Options.Threads);
    m.Http.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    m.Upload.new_task_queue = [] { return new httplib::ThreadPool(8); };
    m.Http.set_payload_max_length(m.Content.Settings.MaxBodyBytes);
    m.Upload.set_payload_max_length(m.Content.Settings.MaxGhostBytes);
    m.Http.set_keep_alive_max_count(10'000);
    m.Http.set_tcp_nodelay(true);
    m.Upload.set_tcp_nodelay(true);
    // One ghost per matchmade ticket: a connection kept open after it would only hold a worker
    // (and a stopping server) until the idle time-out.
    m.Upload.set_keep_alive_max_count(1);
    m.Routes();
    // The library listens with a tiny backlog; a burst of clients connecting at once would
    // overflow it. The socket is caught before it binds and given a real backlog after.
    for (httplib::Server* server : {&m.Http, &m.Upload})
        server->set_socket_options([&m, server](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            (server == &m.Http ? m.HttpSocket : m.UploadSocket) = sock;
        });

    m.HttpPort = m.Options.Port == 0
                     ? m.Http.bind_to_any_port(m.Options.Host)
                     : (m.Http.bind_to_port(m.Options.Host, m.Options.Port) ? m.Options.Port : -1);
    if (m.HttpPort <= 0)
        throw std::runtime_error(
            fmt::format("cannot listen on {}:{}: {}", m.Options.Host, m.Options.Port, kNoListen));
    if (m.Options.StartUploadServer) {
        m.UploadPortNumber =
            m.Options.UploadPort == 0
                ? m.Upload.bind_to_any_port(m.Options.Host)
                : (m.Upload.bind_to_port(m.Options.Host, m.Options.UploadPort) ? m.Options.UploadPort : -1);
        if (m.UploadPortNumber <= 0)
            throw std::runtime_error(
                fmt::format("cannot listen on {}:{}: {}", m.Options.Host, m.Options.UploadPort, kNoListen));
    }
    for (int sock : {m.HttpSocket, m.UploadSocket})
        if (sock >= 0) ::listen(sock, 1024);
    m.Core->PublicUrl = fmt::format("http://{}:{}", m.Options.Host, m.HttpPort);
    m.Core->UploadPort = m.UploadPortNumber;
}

void BackendServer::Impl::Routes() {
    // The HTTP library inflates gzip bodies itself; reading through a content reader lets the cap
    // apply to the inflated bytes as they arrive, so a small bomb stops early.
    Http.Post(R"(/Client/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res,
                                               const httplib::ContentReader& reader) {
        const std::size_t cap = Content.Settings.MaxBodyBytes;
        std::string body;
        bool tooLarge = false;
        bool complete = reader([&](const char* data, std::size_t length) {
            if (body.size() + length > cap) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // A body over the wire limit is not read at all: the reader then fails without data.
        tooLarge = tooLarge || !complete;
        ApiResponse r = tooLarge ? ClientApi::Refusal(413, "RequestTooLarge", ErrorCodes::RequestTooLarge,
                                                      "The body inflates beyond the limit.")
                                 : Api->Call(req.matches[1], req.get_header_value("X-Authorization"), body,
                                             req.get_header_value("Host"));
        res.status = r.Status;
        res.set_content(r.Body, "application/json");
    });
    Http.Get("/Content", [this](const httplib::Request& req, httplib::Response& res) {
        // The key is only ever looked up in the database; it never names a file.
        // A download is a one-off from a client other than the game's API connection; holding the
        // connection open would keep a worker (and a stopping server) until the idle time-out.
        res.set_header("Connection", "close");
        std::string key = req.get_param_value("key");
        auto bytes = key.empty() || key.size() > 512
                         ? std::nullopt
                         : Data->Read([&](StoreTx& tx) { return tx.GetContent(key); });
        if (!bytes) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(*bytes, "application/octet-stream");
    });
    Http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Also called after a handler's own refusal, which already has its body.
        if (res.body.empty() && (res.status == 413 || res.status == 404 || res.status == 400)) {
            ApiResponse r = res.status == 413
                                ? ClientApi::Refusal(413, "RequestTooLarge", ErrorCodes::RequestTooLarge,
                                                     "The body is too large.")
                                : ClientApi::Refusal(res.status, "InvalidAPIEndpoint",
                                                     ErrorCodes::InvalidAPIEndpoint, "No such call.");
            res.set_content(r.Body, "application/json");
        }
    });
    Upload.Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        UploadService::Reply r = UploadService::Handle(*Core, req.get_header_value("Ticket"), req.body);
        res.status = r.Status;
        res.set_content(r.Body, "text/plain");
    });
}

BackendServer::~BackendServer() {
    Stop();
}

void BackendServer::Start() {
    Impl& m = *mImpl;
    if (m.Started) return;
    m.Started = true;
    m.HttpThread = std::thread([&m] { m.Http.listen_after_bind(); });
    if (m.UploadPortNumber > 0) m.UploadThread = std::thread([&m] { m.Upload.listen_after_bind(); });
    while (!m.Http.is_running() || (m.UploadPortNumber > 0 && !m.Upload.is_running()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BackendServer::Stop() {
    Impl& m = *mImpl;
    m.Http.stop();
    m.Upload.stop();
    if (m.HttpThread.joinable()) m.HttpThread.join();
    if (m.UploadThread.joinable()) m.UploadThread.join();
    m.Started = false;
}

std::string BackendServer::Url() const {
    return mImpl->Core->PublicUrl;
}

std::string BackendServer::UploadUrl() const {
    return fmt::format("http://{}:{}", mImpl->Options.Host, mImpl->UploadPortNumber);
}

int BackendServer::Port() const {
    return mImpl->HttpPort;
}

int BackendServer::UploadPort() const {
    return mImpl->UploadPortNumber;
}

} // namespace Tandor
