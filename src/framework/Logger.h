/// The one logging entry of the game. Errors and exceptions always reach the engine log; the
/// information and warning lines exist only in builds that define VANTLE_FULL_LOGGING, and are
/// written through VANTLE_LOG and VANTLE_LOG_WARNING so that other builds drop the whole call,
/// arguments unevaluated.
#pragma once

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <string_view>

namespace Vantle {

class Logger {
public:
#ifdef VANTLE_FULL_LOGGING
    static void Log(std::string_view message) {
        Engine::Log::Info(message);
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void Log(std::string_view format, const Args&... args) {
        Engine::Log::Info(Fill(format, args...));
    }
    static void LogWarning(std::string_view message) {
        Engine::Log::Warning(message);
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void LogWarning(std::string_view format, const Args&... args) {
        Engine::Log::Warning(Fill(format, args...));
    }
#endif

    static void LogError(std::string_view message) {
        Engine::Log::Error(message);
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void LogError(std::string_view format, const Args&... args) {
        Engine::Log::Error(Fill(format, args...));
    }
    /// An exception entry with the exception's type and message.
    static void LogException(const std::exception& exception) {
        Engine::Log::Exception(exception);
    }
    static void LogException(const std::exception_ptr& exception) {
        Engine::Log::Exception(exception);
    }

    /// The format filled with the arguments. A malformed format is not lost: the line is the
    /// format as written, followed by what is wrong with it.
    template <typename... Args>
    static std::string Fill(std::string_view format, const Args&... args) {
        try {
            return Engine::Format(format, args...);
        } catch (const Engine::FormatError& e) {
            return std::string(format) + " [format error: " + e.what() + "]";
        }
    }
};

} // namespace Vantle

#ifdef VANTLE_FULL_LOGGING
#define VANTLE_LOG(...) ::Vantle::Logger::Log(__VA_ARGS__)
#define VANTLE_LOG_WARNING(...) ::Vantle::Logger::LogWarning(__VA_ARGS__)
#else
#define VANTLE_LOG(...) ((void)0)
#define VANTLE_LOG_WARNING(...) ((void)0)
#endif
