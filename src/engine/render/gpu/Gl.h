/// The OpenGL ES 3.0 headers and small checks, for the renderer's own .cpp files only.
#pragma once

// clang-format off
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
// clang-format on

namespace Engine::Gl {

/// Logs and clears any pending GL error, naming where it was found; true when there was none.
bool CheckError(const char* where);

} // namespace Engine::Gl
