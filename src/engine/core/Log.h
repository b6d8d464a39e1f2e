/// The engine log: every line of every thread goes through here to standard error and to the
/// registered callbacks, after a severity filter.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

/// Ordered by severity: the filter passes a type and everything after it.
enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
    LogType Type = LogType::Info;
    std::string_view Message;
    std::string_view StackTrace; ///< Empty when there is none; C++ exceptions carry only their type.
};

class Log {
public:
    /// Called on the thread that wrote the entry, possibly several threads at once; the views live
    /// only for the call. An entry written from inside a callback goes to standard error alone.
    using Callback = std::function<void(const LogEntry&)>;
    using CallbackId = uint64_t;

    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    static void Info(std::string_view message) { Write(LogType::Info, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    /// An exception entry: the message is the exception's type and what(), "std::out_of_range: …".
    static void Exception(const std::exception& exception);
    /// As above for any thrown value, e.g. the current one inside catch (...).
    static void Exception(const std::exception_ptr& exception);

    /// Entries less severe than the filter are dropped before output and callbacks. Info by default.
    static LogType Filter();
    static void SetFilter(LogType minimum);

    /// Registration is thread-safe. A callback that is running on another thread while it is
    /// removed may still finish that one call.
    static CallbackId AddCallback(Callback callback);
    static void RemoveCallback(CallbackId id);

    /// Standard-error output on or off (on by default); callbacks are called either way.
    static void SetWriteToStderr(bool enabled);
    static bool WritesToStderr();

    static const char* TypeName(LogType type);
};

} // namespace Engine
