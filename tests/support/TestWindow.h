// Shared by test programs that draw: a small hidden window for its GL context, and the source tree
// whose real content such tests load.
#pragma once

#include "engine/render/Window.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Engine::Testing {

/// A 64 × 64 hidden window, or none on a machine without GL ES 3.0 (the test then skips drawing).
inline std::unique_ptr<Window> OpenTestWindow() {
    try {
        Window::Options options;
        options.Hidden = true;
        options.Width = 64;
        options.Height = 64;
        return Window::Open(options);
    } catch (const GraphicsUnavailable&) {
        return nullptr;
    }
}

/// The source tree (set by the test runner), or the working folder when run by hand from it.
inline std::filesystem::path SourceTree() {
    const char* source = std::getenv("TANDOR_SOURCE_DIR");
    return source ? std::filesystem::path(source) : std::filesystem::current_path();
}

} // namespace Engine::Testing
