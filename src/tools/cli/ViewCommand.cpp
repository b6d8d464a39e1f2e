/*
 * Checks the scene name, then either draws one picture to a file or opens a window and runs a
 * frame loop until a quit event. RunView turns each outcome into an exit code: 0 for a finished
 * view, 1 for an unknown scene, a picture that could not be written or missing graphics. The
 * window path ties the shared UI system to the frame loop and to a renderer local to the function,
 * so it must untie them before returning.
 */
#include "tools/cli/ViewCommand.h"

#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Gallery.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <charconv>
#include <iostream>

namespace Tandor::Tools {

bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    // For "1280x720" x is 4: the width is read from characters 0 to 3, the height from 5 to the
    // end.
    auto [endW, errW] = std::from_chars(begin, begin + x, width);
    auto [endH, errH] = std::from_chars(begin + x + 1, begin + text.size(), height);
    // Both end pointers must reach their bounds, so trailing characters as in "1280x720p" fail.
    // The outputs are written while parsing: "1280xabc" returns false but leaves width at 1280.
    return errW == std::errc() && errH == std::errc() && endW == begin + x && endH == begin + text.size() &&
           width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

namespace {

int RunGalleryWindow(const ViewOptions& options) {
    Engine::Window::Options windowOptions;
    windowOptions.Title = "Tandor: " + options.Scene;
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    auto window = Engine::Window::OpenOrExit(windowOptions);
    Engine::RenderSystem renderer(*window);
    Engine::UISystem& ui = Engine::UISystem::Main();
    ui.SetScreenSize(window->Width(), window->Height());
    ui.AttachToFrameLoop();
    ui.AttachToRenderer(renderer);
    Engine::Scene& scene = Engine::SceneManager::CreateScene(options.Scene);
    Engine::BuildGallery(scene);
    Engine::FrameLoop::SetTargetFrameRate(60);
    Engine::Input& input = Engine::Input::Main();
    bool running = true;
    while (running) {
        input.BeginFrame();
        input.SetScreenSize(window->Width(), window->Height());
        ui.SetScreenSize(window->Width(), window->Height());
        SDL_Event event;
        // Drains every waiting event before the frame runs. A quit event does not cut the frame
        // short, because the flag is tested at the top of the loop.
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            input.HandleSdlEvent(&event);
        }
        Engine::FrameLoop::RunFrame();
    }
    // The UI is reached through Main() and outlives this function, while the renderer it was
    // attached to is destroyed on return.
    ui.Detach();
    Engine::FrameLoop::Reset();
    return 0;
}

} // namespace

int RunView(const ViewOptions& options) {
    if (options.Scene != "Gallery") {
        std::cerr << "tandor-tools view: unknown scene \"" << options.Scene << "\" (known: Gallery)\n";
        return 1;
    }
    // Covers both the window and the picture path; exceptions of other types pass to the caller.
    try {
        if (options.Screenshot.empty()) return RunGalleryWindow(options);
        if (!Engine::RenderGalleryScreenshot(options.Width, options.Height, options.Screenshot)) {
            std::cerr << "tandor-tools view: could not write " << options.Screenshot << "\n";
            return 1;
        }
        return 0;
    } catch (const Engine::GraphicsUnavailable& e) {
        std::cerr << "tandor-tools view: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Tandor::Tools
