/// Where the server's log lines go: standard error unless a sink is installed. Lines never
/// carry tickets, tokens or device ids.
#pragma once

#include <functional>
#include <string_view>

namespace Tandor::ServerLog {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);
inline void Info(std::string_view message) {
    Write(Level::Info, message);
}
inline void Warning(std::string_view message) {
    Write(Level::Warning, message);
}
inline void Error(std::string_view message) {
    Write(Level::Error, message);
}
/// Replaces the sink for the whole process; an empty function restores standard error.
void SetSink(std::function<void(Level, std::string_view)> sink);

} // namespace Tandor::ServerLog
