/*
 * Turns a captured exception into one log entry by rethrowing it and catching it by type, since an
 * exception_ptr cannot be read directly.
 */
#include "engine/scene/LogException.h"

#include "engine/core/Log.h"

#include <string>

namespace Engine::detail {

void LogException(std::string_view where, const std::exception_ptr& error) {
    std::string text(where);
    try {
        // Rethrowing a null pointer is undefined, so a null error falls through to the next line
        // instead.
        if (error) std::rethrow_exception(error);
        text += ": unknown failure";
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
        text += ": a value that is not a standard exception";
    }
    Log::Write(LogType::Exception, text);
}

} // namespace Engine::detail
