// tandor-server: the backend service and ghost upload server for friends to share, and the
// operator commands that act on its database.
#include "server/BackendServer.h"
#include "server/Operator.h"

#include "engine/core/Files.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

namespace {

// The one thing the signal handler touches. This type is what the language lets a handler write,
// and volatile makes the waiting loop read it anew each time.
volatile std::sig_atomic_t sStop = 0;

void OnSignal(int) {
    sStop = 1;
}

// Splits at the last colon, so a host may hold colons itself. The whole rest must be a number: for
// "localhost:80x" stoi reads 2 characters of 3, and the address is refused. An empty or
// overflowing port makes stoi throw, which also ends in false. The outputs may already be changed
// when false is returned, so use them only after true.
bool SplitAddress(const std::string& text, std::string& host, int& port) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    host = text.substr(0, colon);
    try {
        std::size_t used = 0;
        port = std::stoi(text.substr(colon + 1), &used);
        return used == text.size() - colon - 1 && port >= 0 && port <= 65535 && !host.empty();
    } catch (...) {
        return false;
    }
}

} // namespace

// Declares the subcommands, parses, checks the folders, then either serves until a signal or runs
// one operator command on the database. Returns 0 on success or help, 2 for a bad command line or
// address, and 1 for other failures.
int Run(int argc, char** argv) {
    CLI::App app{"Tandor's backend service and ghost upload server"};
    // Exactly one subcommand has to be given. The shared option variables and the row of parsed()
    // checks at the end rely on this.
    app.require_subcommand(1);
    std::string dataDir;
    // Every subcommand gets the same required option, bound to the one dataDir.
    auto addDataDir = [&](CLI::App* c) {
        c->add_option("--data-dir", dataDir, "Folder of the server's database")->required();
    };

    CLI::App* serve = app.add_subcommand("serve", "Answer the game's calls until stopped");
    addDataDir(serve);
    // Loopback defaults keep both servers reachable from this machine only, unless an address is
    // given.
    std::string listen = "127.0.0.1:0", uploadListen = "127.0.0.1:0";
    serve->add_option("--listen", listen, "HOST:PORT of the client API; port 0 picks a free one");
    serve->add_option("--upload-listen", uploadListen, "HOST:PORT of the ghost upload server");

    // Several subcommands bind to the same variables, player and limit among them. That works
    // because only one of them is parsed per run; an option left out keeps the default set here.
    std::string player, what, other, tag, name;
    int amount = 0, limit = 100;
    bool uploadsOnly = false, lift = false, remove = false;
    CLI::App* grant =
        app.add_subcommand("grant", "Grant a currency amount (QC, TC, QT, DP) or a pass for days");
    addDataDir(grant);
    grant->add_option("player", player)->required();
    grant->add_option("what", what, "QC, TC, QT, DP, VIP_Basic or VIP_Premium")->required();
    grant->add_option("amount", amount, "Amount, or days of a pass")->required();
    CLI::App* ban = app.add_subcommand("ban", "Ban a player from signing in, or only from uploading ghosts");
    addDataDir(ban);
    ban->add_option("player", player)->required();
    ban->add_flag("--uploads", uploadsOnly, "Refuse only the player's ghost uploads");
    ban->add_flag("--lift", lift, "Lift the ban");
    CLI::App* tagCmd = app.add_subcommand("tag", "Tag a player's profile, e.g. DisplayNameBanTag");
    addDataDir(tagCmd);
    tagCmd->add_option("player", player)->required();
    tagCmd->add_option("tag", tag)->required();
    tagCmd->add_flag("--remove", remove, "Remove the tag");
    CLI::App* befriend = app.add_subcommand(
        "befriend", "Make two players friends; the game shows a player's friends only once that player "
                    "has a social sign-in (see social-token), and says which of the two lacks one");
    addDataDir(befriend);
    befriend->add_option("player", player)->required();
    befriend->add_option("other", other)->required();
    CLI::App* social =
        app.add_subcommand("social-token", "Issue a token that signs in as a new social identity");
    addDataDir(social);
    social->add_option("--name", name, "Name of the social identity");
    CLI::App* players = app.add_subcommand("players", "List players as JSON lines");
    addDataDir(players);
    players->add_option("--limit", limit);
    CLI::App* events = app.add_subcommand("events", "List player events as JSON lines");
    addDataDir(events);
    events->add_option("--player", player);
    events->add_option("--limit", limit);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        // The library also reports some non-errors as ParseError, with exit code 0; they get the
        // help text too.
        if (e.get_exit_code() == 0) {
            std::cout << app.help();
            return 0;
        }
        std::cerr << "tandor-server: " << e.what() << "\n";
        return 2;
    }

    // Checked before content is looked up or the database opened, so a bad folder ends in one
    // plain message.
    if (std::optional<std::string> problem = Engine::Files::FolderProblem(dataDir, "data folder")) {
        std::cerr << "tandor-server: " << *problem << "\n";
        return 1;
    }
    try {
        const auto contentDir = Tandor::ServerContent::FindFolder();
        if (contentDir.empty())
            throw std::runtime_error("no server content (content/server/title-data.json) was found");
        // Serving returns from within this branch, so the content and store opened further down
        // are for operator commands alone.
        if (serve->parsed()) {
            Tandor::BackendServerOptions options;
            options.DataDir = dataDir;
            options.ContentDir = contentDir;
            options.LegendGhostDir = Tandor::ServerContent::FindLegendGhostFolder();
            std::string uploadHost;
            // Both addresses must split before the server is constructed. A bad first one skips
            // the second, and the message is the same for either.
            if (!SplitAddress(listen, options.Host, options.Port) ||
                !SplitAddress(uploadListen, uploadHost, options.UploadPort)) {
                std::cerr << "tandor-server: an address is HOST:PORT\n";
                return 2;
            }
            Tandor::BackendServer server(options);
            // Installed before Start, so a signal that arrives during start-up sets the flag
            // instead of killing the process; the loop is then skipped and Stop still runs.
            std::signal(SIGINT, OnSignal);
            std::signal(SIGTERM, OnSignal);
            server.Start();
            // Printed after Start because port 0 is settled only once the server listens. The endl
            // flushes, so a program reading through a pipe sees the address at once.
            std::cout << "listening on " << server.Url() << std::endl;
            std::cout << "ghost uploads on " << server.UploadUrl() << std::endl;
            // The handler only sets the flag, so this thread polls it; a stop is noticed after at
            // most about one 100 ms sleep.
            while (!sStop)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            server.Stop();
            return 0;
        }
        Tandor::ServerContent content =
            Tandor::ServerContent::Load(contentDir, Tandor::ServerContent::FindMeasuredTimes(contentDir));
        Engine::SystemClock clock;
        Tandor::Store store(Tandor::Store::Options{Tandor::BackendServer::DatabaseFile(dataDir), 1});
        // Declared after the store, content and clock it is given, so it is destroyed before them.
        Tandor::Operator op(store, content, clock);
        // At most one of these checks holds per run. A command that throws lands in the catch
        // below and exits with 1.
        if (grant->parsed()) op.Grant(player, what, amount);
        if (ban->parsed()) op.Ban(player, uploadsOnly, lift);
        if (tagCmd->parsed()) op.Tag(player, tag, remove);
        if (befriend->parsed()) std::cout << op.Befriend(player, other);
        if (social->parsed()) std::cout << op.IssueSocialToken(name) << "\n";
        if (players->parsed()) std::cout << op.Players(limit);
        if (events->parsed()) std::cout << op.Events(player, limit);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tandor-server: " << e.what() << "\n";
        return 1;
    }
}

int main(int argc, char** argv) {
    // Anything thrown while the command line is being set up still ends in one line.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "tandor-server: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "tandor-server: unexpected failure\n";
    }
    // Reached only from the two handlers above, as Run's own result is returned directly.
    return 1;
}
