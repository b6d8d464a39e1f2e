/// Where the scene layer reports what it catches: errors it logs and skips, and exceptions that
/// end a hook, a listener or a task. Tests and the application route it with `SetSink`.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class ErrorReport {
public:
    enum class Severity { Warning, Error, Exception };
    using Sink = std::function<void(Severity, std::string_view message)>;

    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Logs the exception in flight (or `error`) with what was running when it was thrown.
    static void Exception(std::string_view where, std::exception_ptr error);

    /// Replaces the sink; an empty one restores the default (standard error). Returns the old one.
    static Sink SetSink(Sink sink);

private:
    static void Emit(Severity severity, std::string_view message);
};

} // namespace Engine
