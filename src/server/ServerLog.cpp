/*
 * Sends each message to the installed sink, or to standard error when none is set, with one mutex
 * guarding both writing and replacing the sink.
 */
#include "server/ServerLog.h"

#include <fmt/core.h>

#include <cstdio>
#include <mutex>

namespace Tandor::ServerLog {

namespace {
std::mutex sMutex;
std::function<void(Level, std::string_view)> sSink;
} // namespace

void Write(Level level, std::string_view message) {
    // Held while the sink runs, so a sink must not log or call SetSink itself.
    std::lock_guard lock(sMutex);
    if (sSink) {
        sSink(level, message);
        return;
    }
    const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    fmt::print(stderr, "[server {}] {}\n", tag, message);
}

void SetSink(std::function<void(Level, std::string_view)> sink) {
    std::lock_guard lock(sMutex);
    sSink = std::move(sink);
}

} // namespace Tandor::ServerLog
