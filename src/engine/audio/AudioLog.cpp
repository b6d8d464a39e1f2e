#include "engine/audio/AudioLog.h"

#include <cstdio>

namespace Engine {

void AudioLog(const std::string& message) {
    std::fprintf(stderr, "audio: %s\n", message.c_str());
}

} // namespace Engine
