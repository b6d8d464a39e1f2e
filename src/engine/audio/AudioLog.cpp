/*
 * Writes the message to the engine log as a warning.
 */
#include "engine/audio/AudioLog.h"

#include "engine/core/Log.h"

namespace Engine {

void AudioLog(const std::string& message) {
    Log::Warning("audio: " + message);
}

} // namespace Engine
