/// The backend service and the ghost upload server in one object: a database in the data
/// folder, the client API over HTTP and the upload server on a port of its own. The game runs
/// one inside its process when no server address is given; tandor-server runs one for friends.
#pragma once

#include "engine/core/Clock.h"
#include "server/ServerContent.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Tandor {

struct BackendServerOptions {
    std::filesystem::path DataDir; ///< Holds the database; made when missing.
    std::filesystem::path
        ContentDir; ///< The server's content folder; found as programs find content when empty.
    std::optional<ServerContent> Content; ///< Loaded content to use as it is.
    /// Baked ghost files served as the tracks' legend ghosts; none when empty or missing.
    std::filesystem::path LegendGhostDir;
    std::string Host = "127.0.0.1"; ///< Loopback unless told otherwise.
    int Port = 0;                   ///< 0 picks a free port.
    int UploadPort = 0;             ///< 0 picks a free port.
    bool StartUploadServer = true;
    const Engine::IClock* Clock = nullptr; ///< The engine's current clock when null.
    int Threads = 64;                      ///< Connections served at once, per listener.
};

class BackendServer {
public:
    /// Opens the database, seeds a new one and binds both ports. Throws std::runtime_error.
    explicit BackendServer(BackendServerOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    /// Starts answering on background threads; returns at once.
    void Start();
    /// Stops both listeners and waits for calls in flight.
    void Stop();

    std::string Url() const;       ///< "http://host:port" of the client API.
    std::string UploadUrl() const; ///< "http://host:port" of the upload server.
    int Port() const;
    int UploadPort() const;

    /// The database file inside a data folder.
    static std::filesystem::path DatabaseFile(const std::filesystem::path& dataDir);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Tandor
