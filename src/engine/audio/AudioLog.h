// The audio library's one way of reporting trouble; private to its sources.
#pragma once

#include <string>

namespace Engine {

void AudioLog(const std::string& message);

} // namespace Engine
