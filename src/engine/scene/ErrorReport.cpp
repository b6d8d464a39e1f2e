/*
 * Turns warnings, errors and caught exceptions into text and hands each to one replaceable sink,
 * or to stderr while no sink is set. The public reports all end in Emit, which shares the sink
 * with SetSink under a mutex.
 */
#include "engine/scene/ErrorReport.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
std::mutex sSinkMutex;
ErrorReport::Sink& CurrentSink() {
    static ErrorReport::Sink sink;
    return sink;
}
const char* SeverityName(ErrorReport::Severity severity) {
    switch (severity) {
    case ErrorReport::Severity::Warning:
        return "warning";
    case ErrorReport::Severity::Error:
        return "error";
    case ErrorReport::Severity::Exception:
        return "exception";
    }
    return "error";
}
} // namespace

void ErrorReport::Warning(std::string_view message) {
    Emit(Severity::Warning, message);
}

void ErrorReport::Error(std::string_view message) {
    Emit(Severity::Error, message);
}

void ErrorReport::Exception(std::string_view where, std::exception_ptr error) {
    std::string text(where);
    try {
        // Rethrowing is how the text inside an exception_ptr is reached; a null one falls through
        // to "unknown failure".
        if (error) std::rethrow_exception(error);
        text += ": unknown failure";
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": a non-standard exception";
    }
    Emit(Severity::Exception, text);
}

ErrorReport::Sink ErrorReport::SetSink(Sink sink) {
    std::lock_guard lock(sSinkMutex);
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void ErrorReport::Emit(Severity severity, std::string_view message) {
    Sink sink;
    {
        // The sink is copied under the lock but called after its release, so a sink may itself
        // report or call SetSink without deadlocking on this non-recursive mutex.
        std::lock_guard lock(sSinkMutex);
        sink = CurrentSink();
    }
    if (sink) {
        sink(severity, message);
        return;
    }
    // A string_view need not end in a null character, so the precision bounds what is printed.
    std::fprintf(stderr, "[%s] %.*s\n", SeverityName(severity), static_cast<int>(message.size()),
                 message.data());
}

} // namespace Engine
