/// The game's window and its OpenGL ES 3.0 context. With SDL_VIDEODRIVER=offscreen it needs no
/// display, and Mesa draws in software.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

/// Thrown when no OpenGL ES 3.0 context can be made; the message is one line fit for a user.
class GraphicsUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    struct Options {
        std::string Title = "Tandor";
        int Width = 1280; ///< Pixels.
        int Height = 720; ///< Pixels.
        bool Fullscreen = false;
        bool Hidden = false; ///< For tools and tests that only read pixels back.
        bool VSync = true;
    };

    /// Throws GraphicsUnavailable when the video system or a GL ES 3.0 context cannot be had.
    static std::unique_ptr<Window> Open(const Options& options);
    /// Opens the window or prints one clear line to standard error and exits with status 1.
    static std::unique_ptr<Window> OpenOrExit(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the drawable surface in pixels, read afresh so resizes show at once.
    int Width() const;
    int Height() const;
    void SetTitle(const std::string& title);
    /// Shows the drawn frame.
    void Present();
    /// The SDL window, for the input layer; void so SDL stays out of this header.
    void* NativeHandle() const { return mWindow; }
    /// "OpenGL ES 3.2 Mesa …", for logs and bug reports.
    const std::string& Description() const { return mDescription; }

private:
    Window() = default;
    void* mWindow = nullptr;
    void* mContext = nullptr;
    std::string mDescription;
};

} // namespace Engine
