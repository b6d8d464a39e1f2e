/*
 * Checks an address, forks and executes the opener with it. Both open calls go through Launch and
 * differ in who collects the child: OpenUrl leaves that to a detached thread, OpenUrlAndWait does
 * it itself and reads the exit status.
 */
#include "engine/platform/Browser.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <strings.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine {

namespace {

// Guards sOpener, which SetOpener may replace while another thread launches.
std::mutex sMutex;
std::string sOpener = "xdg-open";

/// Starts the opener; returns its process id, or -1.
pid_t Launch(std::string_view url) {
    if (!Browser::IsOpenable(url)) {
        Log::Error("Refusing to open the address " + std::string(url));
        return -1;
    }
    std::string program;
    {
        std::lock_guard lock(sMutex);
        program = sOpener;
    }
    // execvp needs null-terminated text, which a string_view does not promise.
    std::string argument(url);
    // Everything the child needs is made before the fork: after it only exec and _exit run.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[0], argv);
        ::_exit(127);
    }
    if (pid < 0) Log::Error("Cannot start " + program);
    return pid;
}

} // namespace

bool Browser::IsOpenable(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        return url.size() > scheme.size() && ::strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return true;
}

bool Browser::OpenUrl(std::string_view url) {
    pid_t pid = Launch(url);
    if (pid < 0) return false;
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0); // reap it, so no zombie stays behind
    }).detach();
    return true;
}

std::optional<int> Browser::OpenUrlAndWait(std::string_view url) {
    pid_t pid = Launch(url);
    if (pid < 0) return std::nullopt;
    int status = 0;
    // A signal can interrupt the wait, which is then repeated.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    // 127 is what the child exits with when execvp fails. An opener killed by a signal also gives
    // nullopt.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return std::nullopt;
    return WEXITSTATUS(status);
}

void Browser::SetOpener(std::string program) {
    std::lock_guard lock(sMutex);
    sOpener = std::move(program);
}

} // namespace Engine
