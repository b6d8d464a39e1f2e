/// Logs an exception that ended a hook, a listener, a hook of the frame loop or a task, with what
/// was running when it was thrown.
#pragma once

#include <exception>
#include <string_view>

namespace Engine::detail {

void LogException(std::string_view where, const std::exception_ptr& error);

} // namespace Engine::detail
