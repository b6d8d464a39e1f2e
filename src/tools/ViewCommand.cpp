#include "tools/ViewCommand.h"

#include "engine/platform/EventPump.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "tools/DevelopmentScenes.h"

#include <iostream>

namespace Tandor::Tools {

int RunView(const ViewOptions& options) {
    const DevelopmentScene* scene = FindDevelopmentScene(options.Scene);
    if (!scene) {
        std::cerr << "view: no scene named '" << options.Scene << "'; known scenes:";
        for (const DevelopmentScene& s : DevelopmentScenes())
            std::cerr << " " << s.Name;
        std::cerr << "\n";
        return 1;
    }
    if (options.Width <= 0 || options.Height <= 0 || options.Width > 8192 || options.Height > 8192) {
        std::cerr << "view: the size must be between 1x1 and 8192x8192\n";
        return 2;
    }

    Engine::Window::Options windowOptions;
    windowOptions.Title = "Tandor: " + scene->Name;
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    windowOptions.Hidden = options.Screenshot.has_value();
    std::unique_ptr<Engine::Window> window = Engine::Window::OpenOrExit(windowOptions);

    Engine::Scene& target = Engine::SceneManager::CreateScene(scene->Name);
    Engine::SceneManager::SetActiveScene(target);
    Engine::Camera& camera = scene->Fill(target);

    if (options.Screenshot) {
        bool ok =
            Engine::RenderScreenshot(&target, camera, options.Width, options.Height, *options.Screenshot);
        if (!ok) {
            std::cerr << "view: could not write " << *options.Screenshot << "\n";
            return 1;
        }
        return 0;
    }

    Engine::RenderSystem renderer(*window);
    Engine::Input::Main().SetScreenSize(window->Width(), window->Height());
    Engine::FrameLoop::AddHook(Engine::FramePhase::Input, [] { Engine::EventPump::Main().Poll(); });
    Engine::FrameLoop::SetTargetFrameRate(60);
    while (!Engine::EventPump::Main().QuitRequested() &&
           !Engine::Input::Main().GetKeyDown(Engine::KeyCode::Escape))
        Engine::FrameLoop::RunFrame();
    Engine::FrameLoop::Reset();
    return 0;
}

} // namespace Tandor::Tools
