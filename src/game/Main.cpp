// tandor: the game. Opens the window, starts the engine's systems and the backend (in this
// process unless --server names one), then boots the start-up scene from content.

#include "application/VantleApplication.h"
#include "backend/FacebookHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/fields/ContentNode.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "game/LaunchOptions.h"
#include "game/types/GameTypes.h"
#include "race/vehicle/sound/SoundEventManager.h"
#include "screens/race/debug/DebugOverlayKeys.h"
#include "server/BackendServer.h"
#include "server/ServerContent.h"

#include <filesystem>
#include <iostream>

namespace {

/// A data folder we can write to, or an error line for the player.
std::optional<std::string> PrepareDataFolder(const Tandor::LaunchOptions& options) {
    // Checked before anything opens files in it, so that a full or read-only folder is one line
    // rather than a string of failed saves.
    std::filesystem::path folder =
        options.DataDir ? std::filesystem::absolute(*options.DataDir) : Engine::DataFolder::Default();
    if (std::optional<std::string> problem = Engine::Files::FolderProblem(folder, "data folder"))
        return problem;
    if (options.DataDir) Engine::DataFolder::Set(*options.DataDir);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Tandor::LaunchOptions options;
    if (std::optional<int> exit = Tandor::ParseLaunchOptions(argc, argv, options)) return *exit;
    if (std::optional<std::string> problem = PrepareDataFolder(options)) {
        std::cerr << "tandor: " << *problem << "\n";
        return 1;
    }

    // The backend: a shared server when asked for, else our own on loopback over this folder.
    std::unique_ptr<Tandor::BackendServer> localServer;
    std::string serverUrl;
    if (options.Server) {
        serverUrl = *options.Server;
    } else {
        try {
            Tandor::BackendServerOptions serverOptions;
            serverOptions.DataDir = Engine::DataFolder::Path();
            // The tracks' record ghosts, which the record button races, come from the baked ones.
            serverOptions.LegendGhostDir = Tandor::ServerContent::FindLegendGhostFolder();
            localServer = std::make_unique<Tandor::BackendServer>(serverOptions);
            localServer->Start();
            serverUrl = localServer->Url();
        } catch (const std::exception& e) {
            std::cerr << "tandor: the built-in server could not start: " << e.what() << "\n";
            return 1;
        }
    }

    // The sign-in: where the backend is, the social token it checks, and the device id to sign in
    // with (by default the random one kept in the data folder).
    Vantle::PlayFab::PlayFabClient::Instance().ServerUrl = serverUrl;
    if (options.SocialToken) Vantle::FacebookHelper::ConfiguredToken = *options.SocialToken;

    Engine::Window::Options windowOptions;
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    windowOptions.Fullscreen = options.Fullscreen;
    std::unique_ptr<Engine::Window> window = Engine::Window::OpenOrExit(windowOptions);

    Tandor::RegisterGameTypes();
    Engine::RenderSystem renderer(*window);
    Engine::UISystem& ui = Engine::UISystem::Main();
    ui.AttachToFrameLoop();
    ui.AttachToRenderer(renderer);
    Engine::AudioSystem audio;
    audio.Initialise();
    Engine::AddAudioFrameHooks();
    Engine::AddTimelineFrameHooks();
    Engine::FrameLoop::AddHook(
        Engine::FramePhase::Input,
        [&] {
            Engine::EventPump::Main().Poll();
            Engine::Input::Main().SetScreenSize(window->Width(), window->Height());
            ui.SetScreenSize(window->Width(), window->Height());
        },
        -100);

    bool quit = false;
    Vantle::VantleApplication* application = nullptr;
    Vantle::VantleApplication::QuitHandler = [&quit] { quit = true; };

    try {
        const Engine::Template* startup = Engine::Resources::Load<Engine::Template>("scenes/Startup");
        if (!startup) {
            std::cerr << "tandor: the start-up scene is missing from the content\n";
            return 1;
        }
        Engine::SceneObject& root = Engine::Instantiate(*startup);
        Engine::SceneManager::KeepAcrossLoads(root);
        // The screens: the map of the game in content, handed to the application object before it
        // wakes, so that its start-up queues the first screen.
        const Vantle::UIScreenGraph* graph =
            Engine::Resources::Load<Vantle::UIScreenGraph>("screens/Screens");
        application = root.GetComponentInChildren<Vantle::VantleApplication>(true);
        if (!graph || !application) {
            std::cerr << "tandor: the content lacks the screen graph or the application object\n";
            return 1;
        }
        if (options.DeviceId) application->DeviceIdOverride = options.DeviceId;
        auto screens = std::make_unique<Vantle::UIScreenManager>();
        graph->ApplyTo(*screens);
        application->_screenManager = std::move(screens);
    } catch (const Engine::ContentError& e) {
        std::cerr << "tandor: the content is broken: " << e.what() << "\n";
        return 1;
    }

    // The game's sounds: the sound event manager loads its banks and starts listening to the
    // screens' views once, as soon as the screens have made their view cache.
    bool soundsReady = false;
    Vantle::UIScreenManager* screenManager =
        application ? dynamic_cast<Vantle::UIScreenManager*>(application->_screenManager.get()) : nullptr;
    if (screenManager) Tandor::DebugOverlayKeys::Install(*screenManager);
    Engine::FrameLoop::AddHook(Engine::FramePhase::EndOfFrame, [&] {
        if (soundsReady || !screenManager) return;
        Vantle::UIViewCache* cache = screenManager->ViewCache();
        if (cache == nullptr) return;
        soundsReady = true;
        if (auto* sounds = Engine::Resources::Load<Tandor::SoundEventManager>("sound/SoundEventManager")) {
            sounds->Initialise(cache);
            application->AddObject("SoundEventManager", sounds);
        } else {
            Engine::Log::Error("The sound event manager is missing from the content; the game runs silent.");
        }
    });

    // The window's life reaches the application as the program's notifications.
    Engine::EventPump::Main().AddListener([&](Engine::WindowEvent event) {
        if (application) application->OnWindowEvent(event);
    });

    while (!quit && !Engine::EventPump::Main().QuitRequested())
        Engine::FrameLoop::RunFrame();

    if (application) application->OnApplicationQuit(); // gives the heartbeat back
    // Calls still in flight (a heartbeat release, an error report) get a moment to leave.
    Vantle::PlayFab::PlayFabClient::Instance().Quit(2.0);
    ui.Detach();
    Engine::FrameLoop::Reset();
    audio.Shutdown();
    if (localServer) localServer->Stop();
    return 0;
}
