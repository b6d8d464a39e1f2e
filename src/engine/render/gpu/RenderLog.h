/// The renderer's log lines, in one place so they can follow the engine log's routing.
#pragma once

#include <fmt/format.h>

#include <string_view>

namespace Engine::RenderLog {

void Write(std::string_view severity, std::string_view text);

template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write("warning", fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write("error", fmt::format(format, std::forward<Args>(args)...));
}

} // namespace Engine::RenderLog
