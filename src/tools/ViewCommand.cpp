/*
 * Shows a named scene in a window or draws it into a PNG, and turns the outcome into an exit code.
 * The name is looked up among the development scenes first and then among the race tracks, for
 * which a scene description is made on the spot. Both ways of showing it create an engine scene,
 * make it active and let the description's Fill put objects into it; a picture can instead come
 * from the description's own Screenshot function. The result is 0 on success, 1 when the scene or
 * the graphics fail and 2 for an unusable size.
 */
#include "tools/ViewCommand.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "tools/DevelopmentScenes.h"
#include "tools/RaceViewScene.h"

#include <cstdlib>

#include <iostream>

namespace Tandor::Tools {

namespace {

// Needs options.Screenshot to be set, which RunView checks before calling.
int WriteScreenshot(const DevelopmentScene& scene, const ViewOptions& options) {
    const std::string& path = *options.Screenshot;
    bool written = false;
    // A scene with its own Screenshot function draws itself, so no engine scene is created or
    // filled for it.
    if (scene.Screenshot) {
        written = scene.Screenshot(options.Width, options.Height, path);
    } else {
        Engine::Scene& target = Engine::SceneManager::CreateScene(scene.Name);
        // Made active before Fill, since a filler such as FillTrackScene creates its camera
        // without naming a scene.
        Engine::SceneManager::SetActiveScene(target);
        Engine::Camera* camera = scene.Fill(target);
        // A couple of frames let the scene's behaviours start and draw what they show.
        Engine::FrameLoop::RunFrames(2);
        if (!camera) {
            std::cerr << "view: " << scene.Name << " has no camera to take a picture from\n";
            return 1;
        }
        written = Engine::RenderScreenshot(&target, *camera, options.Width, options.Height, path);
    }
    if (!written) {
        std::cerr << "view: could not write " << path << "\n";
        return 1;
    }
    return 0;
}

int ShowInWindow(const DevelopmentScene& scene, const ViewOptions& options) {
    Engine::Window::Options windowOptions;
    windowOptions.Title = "Tandor: " + scene.Name;
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    std::unique_ptr<Engine::Window> window = Engine::Window::OpenOrExit(windowOptions);

    // Declared after the window it draws to, so it is destroyed before it.
    Engine::RenderSystem renderer(*window);
    // Scenes with sound (a race's engine and tyres) play through the default device, or silently.
    Engine::AudioSystem audio;
    audio.Initialise();
    Engine::AddAudioFrameHooks();
    Engine::UISystem& ui = Engine::UISystem::Main();
    ui.AttachToFrameLoop();
    ui.AttachToRenderer(renderer);
    Engine::FrameLoop::AddHook(
        Engine::FramePhase::Input,
        [&] {
            Engine::EventPump::Main().Poll();
            // Sizes are passed on every frame, so input and UI follow a window that is resized.
            Engine::Input::Main().SetScreenSize(window->Width(), window->Height());
            ui.SetScreenSize(window->Width(), window->Height());
        },
        -100);
    Engine::FrameLoop::SetTargetFrameRate(60);

    Engine::Scene& target = Engine::SceneManager::CreateScene(scene.Name);
    Engine::SceneManager::SetActiveScene(target);
    if (!scene.Fill(target)) return 1;
    if (scene.Overlay)
        renderer.AddOverlay(
            [&](Engine::QuadBatcher& batcher) { scene.Overlay(batcher, window->Width(), window->Height()); },
            100);
    // Tested between frames: a frame that has begun is finished before the window closes.
    while (!Engine::EventPump::Main().QuitRequested() &&
           !Engine::Input::Main().GetKeyDown(Engine::KeyCode::Escape))
        Engine::FrameLoop::RunFrame();
    // Done while the locals still exist, because the input hook holds window and ui by reference.
    ui.Detach();
    Engine::FrameLoop::Reset();
    return 0;
}

} // namespace

int RunView(const ViewOptions& options) {
    const DevelopmentScene* scene = FindDevelopmentScene(options.Scene);
    // Lives as long as this function, since scene may point to it while the view runs.
    DevelopmentScene race;
    if (!scene && IsRaceTrack(options.Scene)) {
        // A track's name drives it. TANDOR_RACE_AT (seconds) lets the autopilot drive that long
        // first, for pictures of the race under way.
        const char* at = std::getenv("TANDOR_RACE_AT");
        // Unset or not a number gives 0, so the autopilot drives nothing beforehand.
        const float seconds = at ? static_cast<float>(std::atof(at)) : 0.0f;
        race.Name = options.Scene;
        race.Fill = [name = options.Scene, seconds](Engine::Scene& target) {
            return FillRaceScene(target, name, seconds);
        };
        scene = &race;
    }
    if (!scene) {
        std::cerr << "view: no scene named '" << options.Scene << "'; known scenes:";
        for (const DevelopmentScene& s : DevelopmentScenes())
            std::cerr << " " << s.Name;
        std::cerr << "\n";
        return 1;
    }
    // Comes after the lookup: an unknown name gives 1 even if the size is bad too.
    if (options.Width <= 0 || options.Height <= 0 || options.Width > 8192 || options.Height > 8192) {
        std::cerr << "view: the size must be between 1x1 and 8192x8192\n";
        return 2;
    }
    try {
        // Having a path at all selects the picture; its text is not looked at here.
        if (options.Screenshot) return WriteScreenshot(*scene, options);
        return ShowInWindow(*scene, options);
    } catch (const Engine::GraphicsUnavailable& e) {
        std::cerr << "view: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Tandor::Tools
