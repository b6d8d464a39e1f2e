/// Short names for what the scene layer and the systems beside it report: errors they log and
/// skip, and exceptions that end a hook, a listener or a task. Everything goes to the engine log.
#pragma once

#include "engine/core/Log.h"
#include "engine/scene/LogException.h"

#include <exception>
#include <string_view>

namespace Engine {

class ErrorReport {
public:
    static void Warning(std::string_view message) { Log::Warning(message); }
    static void Error(std::string_view message) { Log::Error(message); }
    /// Logs `error` as an exception entry, prefixed with what was running when it was thrown.
    static void Exception(std::string_view where, std::exception_ptr error) {
        detail::LogException(where, error);
    }
};

} // namespace Engine
