/*
 * Passes renderer messages to the engine log, where any severity but "error" becomes a warning.
 */
#include "engine/render/gpu/RenderLog.h"
#include "engine/render/gpu/Gl.h"

#include "engine/core/Log.h"

namespace Engine {

void RenderLog::Write(std::string_view severity, std::string_view text) {
    Log::Write(severity == "error" ? LogType::Error : LogType::Warning, text);
}

bool Gl::CheckError(const char* where) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return true;
    // Several errors can be pending; only the first is reported.
    while (glGetError() != GL_NO_ERROR) {
    }
    RenderLog::Error("GL error 0x{:04x} in {}", unsigned(error), where);
    return false;
}

} // namespace Engine
