/*
 * Sends each log entry that passes the severity filter first to standard error and then to the
 * registered callbacks, on the thread that wrote it. Settings, locks and the callback list sit in
 * one process-wide state made on first use. The filter and the standard-error switch are atomics
 * read without a lock, while separate mutexes guard the output and the callback list. The
 * exception overloads turn what was thrown into a message and go through the same write path.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

namespace {

struct Registered {
    Log::CallbackId Id;
    Log::Callback Function;
};
using CallbackList = std::vector<Registered>;

struct State {
    std::mutex CallbacksMutex;
    // Copy-on-write: writers take a snapshot and call it without holding the lock, so a callback
    // may itself add or remove callbacks.
    std::shared_ptr<const CallbackList> Callbacks = std::make_shared<CallbackList>();
    Log::CallbackId NextId = 1;
    std::mutex OutputMutex;
    std::atomic<int> Filter{static_cast<int>(LogType::Info)};
    std::atomic<bool> Stderr{true};
};

State& GetState() {
    static State* state = new State(); // never destroyed: threads may log during static teardown
    return *state;
}

// Above zero while this thread is running callbacks. Being per thread, it does not silence
// callbacks for entries that other threads write meanwhile.
thread_local int tCallbackDepth = 0;

// Falls back to the raw type name when demangling fails. The demangler allocates its result with
// malloc, so free has to release it.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

} // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
    case LogType::Info:
        return "Info";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Exception:
        return "Exception";
    }
    return "?";
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    State& state = GetState();
    if (static_cast<int>(type) < state.Filter.load()) return;

    if (state.Stderr.load()) {
        // One lock covers both prints, so a stack trace stays directly under its message when
        // several threads log.
        std::lock_guard lock(state.OutputMutex);
        // A string_view need not end in a zero, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
        if (!stackTrace.empty())
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }

    // Stops a callback that logs from calling itself without end; its entry has already gone to
    // standard error above.
    if (tCallbackDepth > 0) return;
    std::shared_ptr<const CallbackList> callbacks;
    {
        std::lock_guard lock(state.CallbacksMutex);
        callbacks = state.Callbacks;
    }
    if (callbacks->empty()) return;
    LogEntry entry{type, message, stackTrace};
    ++tCallbackDepth;
    for (const Registered& r : *callbacks) {
        // Each call has its own try, so a throwing callback neither skips the ones after it nor
        // leaves the depth counter raised, which would cut this thread off from callbacks for
        // good.
        try {
            r.Function(entry);
        } catch (const std::exception& e) {
            // Not logged again: that could throw again, and the callback is told of every entry.
            if (!state.Stderr.load()) continue;
            std::lock_guard lock(state.OutputMutex);
            std::fprintf(stderr, "[Exception] log callback threw: %s\n", e.what());
        } catch (...) {
            if (!state.Stderr.load()) continue;
            std::lock_guard lock(state.OutputMutex);
            std::fprintf(stderr, "[Exception] log callback threw\n");
        }
    }
    --tCallbackDepth;
}

// typeid on the reference gives the dynamic type, so a std::out_of_range caught as std::exception
// is still named by its own type.
void Log::Exception(const std::exception& exception) {
    Write(LogType::Exception, Demangle(typeid(exception).name()) + ": " + exception.what());
}

void Log::Exception(const std::exception_ptr& exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write(LogType::Exception, "unknown exception");
    }
}

LogType Log::Filter() {
    return static_cast<LogType>(GetState().Filter.load());
}

void Log::SetFilter(LogType minimum) {
    GetState().Filter.store(static_cast<int>(minimum));
}

Log::CallbackId Log::AddCallback(Callback callback) {
    State& state = GetState();
    std::lock_guard lock(state.CallbacksMutex);
    // The published list is never changed in place, since a writer may be iterating over it; a
    // changed copy replaces it.
    auto next = std::make_shared<CallbackList>(*state.Callbacks);
    CallbackId id = state.NextId++;
    next->push_back({id, std::move(callback)});
    state.Callbacks = std::move(next);
    return id;
}

// An unknown or already removed id matches nothing and leaves the callbacks as they were.
void Log::RemoveCallback(CallbackId id) {
    State& state = GetState();
    std::lock_guard lock(state.CallbacksMutex);
    auto next = std::make_shared<CallbackList>(*state.Callbacks);
    std::erase_if(*next, [id](const Registered& r) { return r.Id == id; });
    state.Callbacks = std::move(next);
}

void Log::SetWriteToStderr(bool enabled) {
    GetState().Stderr.store(enabled);
}

bool Log::WritesToStderr() {
    return GetState().Stderr.load();
}

} // namespace Engine
