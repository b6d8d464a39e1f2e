#include "engine/render/gpu/RenderLog.h"
#include "engine/render/gpu/Gl.h"

#include <cstdio>

namespace Engine {

void RenderLog::Write(std::string_view severity, std::string_view text) {
    std::fprintf(stderr, "[render] %.*s: %.*s\n", int(severity.size()), severity.data(), int(text.size()),
                 text.data());
}

bool Gl::CheckError(const char* where) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return true;
    while (glGetError() != GL_NO_ERROR) {
    }
    RenderLog::Error("GL error 0x{:04x} in {}", unsigned(error), where);
    return false;
}

} // namespace Engine
