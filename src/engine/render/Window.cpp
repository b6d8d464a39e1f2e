/*
 * Open brings up SDL video, a window and a GL context in that order, and turns each failure it
 * checks for into GraphicsUnavailable. The Window takes ownership of each handle as soon as it
 * exists, so a throw during the later context checks cleans up through the destructor.
 * GpuContext::Begin and End bracket the time in which textures and other GL objects can be used.
 */
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Engine {

std::unique_ptr<Window> Window::Open(const Options& options) {
    // A hidden window only draws for reading back: without a display, go straight to the
    // offscreen driver rather than letting SDL try (and complain about) the others first.
    if (options.Hidden && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts these calls, so each successful one needs a matching SDL_QuitSubSystem; the
    // destructor makes it for an opened window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw GraphicsUnavailable(fmt::format("no video system: {}", SDL_GetError()));
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both, and after video has started.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // SDL falls back to drawing offscreen when it finds no display; a window meant to be seen
    // would then run invisibly, so say so instead (asking for the driver by name still works).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.Hidden && driver && std::strcmp(driver, "offscreen") == 0 &&
        !std::getenv("SDL_VIDEODRIVER")) {
        // No Window exists yet to do this in its destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GraphicsUnavailable(
            "no display to show the window on (SDL_VIDEODRIVER=offscreen draws without one)");
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.Fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    else
        flags |= SDL_WINDOW_RESIZABLE;

    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Window> window(new Window());
    SDL_Window* sdl = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, options.Width), std::max(1, options.Height), flags);
    if (!sdl) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GraphicsUnavailable(fmt::format("cannot open a window: {}", reason));
    }
    window->mWindow = sdl;
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    // The message is built before unwinding destroys the window, so it still holds the error from
    // the context call.
    if (!context)
        throw GraphicsUnavailable(fmt::format("OpenGL ES 3.0 is not available: {}", SDL_GetError()));
    window->mContext = context;
    // Drivers older than 3.0 do not know this query and leave the value alone, so the initial 0
    // counts as too old.
    int major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3)
        throw GraphicsUnavailable("OpenGL ES 3.0 is not available: the driver offers an older version");
    // Applies to the current context, which SDL_GL_CreateContext has just set. The result is
    // ignored: a driver that refuses the interval does not stop the window from opening.
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    window->mDescription = fmt::format("{} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                       reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    GpuContext::Begin();
    return window;
}

// Only GraphicsUnavailable is turned into an exit; other exceptions pass through to the caller.
std::unique_ptr<Window> Window::OpenOrExit(const Options& options) {
    try {
        return Open(options);
    } catch (const GraphicsUnavailable& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        std::exit(1);
    }
}

// Teardown runs in reverse order: GpuContext is told first, while the context still exists, and
// the window goes after the context that draws into it.
Window::~Window() {
    if (mContext) {
        GpuContext::End();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    }
    if (mWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(mWindow));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a high-DPI display this can exceed the size asked for: a 1280-wide window at scale 2 reports
// 2560.
int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(mWindow), &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(mWindow), &w, &h);
    return h;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(mWindow), title.c_str());
}

// Swaps the back and front buffers. The back buffer's contents are undefined afterwards, so each
// frame must be drawn in full.
void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(mWindow));
}

} // namespace Engine
