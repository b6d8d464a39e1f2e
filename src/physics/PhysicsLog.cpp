/*
 * Passes messages to the installed sink, or to standard error while none is set; the sink is
 * shared state guarded by one mutex.
 */
#include "physics/PhysicsLog.h"

#include <cstdio>
#include <mutex>

namespace Tandor {

namespace {
std::mutex sMutex;
PhysicsLog::Sink sSink;

void Write(PhysicsLog::Severity severity, std::string_view message) {
    // The copy is called after the lock is released, so a sink may itself log or call `SetSink`
    // without deadlocking on the mutex.
    PhysicsLog::Sink sink;
    {
        std::lock_guard lock(sMutex);
        sink = sSink;
    }
    if (sink) {
        sink(severity, message);
        return;
    }
    std::fprintf(stderr, "%s: %.*s\n", severity == PhysicsLog::Severity::Error ? "error" : "warning",
                 static_cast<int>(message.size()), message.data());
}
} // namespace

void PhysicsLog::Error(std::string_view message) {
    Write(Severity::Error, message);
}
void PhysicsLog::Warning(std::string_view message) {
    Write(Severity::Warning, message);
}
void PhysicsLog::SetSink(Sink sink) {
    std::lock_guard lock(sMutex);
    sSink = std::move(sink);
}

} // namespace Tandor
