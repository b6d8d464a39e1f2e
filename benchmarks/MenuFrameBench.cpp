// One frame of the hub, the game's main menu, at 1280 x 720 offscreen: the frame loop (the screens,
// their animations and layout) and the drawing of all that shows, waiting for the pixels. The game
// runs as for a player: its own server on loopback over a new data folder, signed in as a driver
// who has finished the tutorial, on the way in through the sign-in screen and any help pages.
#include "application/VantleApplication.h"
#include "backend/client/PlayFabClient.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Utf.h"
#include "engine/core/WorkerPool.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "game/types/GameTypes.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "server/BackendServer.h"
#include "server/LoopbackClient.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using Json = nlohmann::ordered_json;
constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kDevice = "bench-menu-device";

/// A driver's account that has been through the tutorial, made on the server before the game starts.
bool CreateDriver(const std::string& url) {
    Tandor::LoopbackClient client(url);
    std::string answer;
    if (client.Call("LoginWithCustomID",
                    Json{{"CustomId", kDevice}, {"CreateAccount", true}, {"TitleId", "TANDOR"}}.dump(), "",
                    &answer) != 200)
        return false;
    Json login = Json::parse(answer, nullptr, false);
    if (login.is_discarded()) return false;
    std::string ticket = login["data"].value("SessionTicket", "");
    Json data = {{"Data", {{"CompletedTutorials", R"({"FTUE_Introduction": true})"}}}};
    return client.Call("UpdateUserData", data.dump(), ticket) == 200;
}

bool Visible(const Engine::SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
        if (const auto* group = at->GetComponent<Engine::CanvasGroup>(); group && group->Alpha <= 0.01f)
            return false;
    return true;
}

class Game {
public:
    bool Start(benchmark::State& state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tandor-menu-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return Fail(state, "no temporary folder");
        mDir = pattern;
        Engine::DataFolder::Set(mDir);
        Tandor::BackendServerOptions serverOptions;
        serverOptions.DataDir = mDir;
        mServer = std::make_unique<Tandor::BackendServer>(serverOptions);
        mServer->Start();
        if (!CreateDriver(mServer->Url())) return Fail(state, "the driver's account could not be made");
        Vantle::PlayFab::PlayFabClient::Instance().ServerUrl = mServer->Url();

        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Window::Options options;
        options.Hidden = true;
        options.Width = kWidth;
        options.Height = kHeight;
        mWindow = Engine::Window::Open(options);
        if (!mWindow) return Fail(state, "no window");
        Tandor::RegisterGameTypes();

        // A new device first meets the graphics tiering and the tutorial, and keeps the tier it
        // chose; the next launch of a driver who has been through the tutorial opens on the hub.
        if (!Launch(state)) return false;
        bool tiered = Pump([&] {
            if (OnScreen("FTUEIntro") || OnScreen("FTUESelect") || OnScreen("Hub")) return true;
            ReadOn();
            return false;
        });
        if (!tiered) return Fail(state, "the first launch did not get past the sign-in");
        Quit();
        if (!Launch(state)) return false;

        // Through the sign-in and any help page, then a moment for the hub's own animations.
        bool inHub = Pump([&] {
            if (OnScreen("Hub")) return true;
            ReadOn();
            return false;
        });
        if (!inHub) return Fail(state, "the hub never came");
        for (int k = 0; k < 120; ++k)
            Frame();
        return true;
    }

    bool Launch(benchmark::State& state) {
        auto& client = Vantle::PlayFab::PlayFabClient::Instance();
        client.ForgetAllCredentials();
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        mRenderer = std::make_unique<Engine::RenderSystem>(*mWindow);
        Engine::FrameLoop::SetTargetFrameRate(0);
        Engine::UISystem& ui = Engine::UISystem::Main();
        ui.AttachToFrameLoop();
        ui.AttachToRenderer(*mRenderer);
        Engine::AddAudioFrameHooks();
        Engine::AddTimelineFrameHooks();
        Engine::FrameLoop::AddHook(
            Engine::FramePhase::Input,
            [] {
                Engine::Input::Main().SetScreenSize(kWidth, kHeight);
                Engine::UISystem::Main().SetScreenSize(kWidth, kHeight);
            },
            -100);

        const auto* startup = Engine::Resources::Load<Engine::Template>("scenes/Startup");
        const auto* graph = Engine::Resources::Load<Vantle::UIScreenGraph>("screens/Screens");
        if (!startup || !graph) return Fail(state, "the start-up scene or the screen graph is missing");
        mRoot = &Engine::Instantiate(*startup);
        Engine::SceneManager::KeepAcrossLoads(*mRoot);
        mApp = mRoot->GetComponentInChildren<Vantle::VantleApplication>(true);
        if (!mApp) return Fail(state, "no application object");
        mApp->DeviceIdOverride = kDevice;
        auto screens = std::make_unique<Vantle::UIScreenManager>();
        graph->ApplyTo(*screens);
        mScreens = screens.get();
        mApp->_screenManager = std::move(screens);
        return true;
    }

    /// What a player does on the way to the hub: continue as the driver this device knows, and
    /// read on through a help page.
    void ReadOn() {
        if (OnScreen("HelpIntro")) {
            Engine::Input::Main().KeyDown(Engine::KeyCode::Space);
            Frame();
            Engine::Input::Main().KeyUp(Engine::KeyCode::Space);
        } else if (Engine::Button* button = FindButton("CONTINUE")) {
            Tap(*button);
        }
    }

    /// Ends the game as closing the program does: the data folder and the server keep their data.
    void Quit() {
        auto& client = Vantle::PlayFab::PlayFabClient::Instance();
        client.WaitIdle();
        Engine::FrameLoop::RunFrame();
        if (mApp) Tandor::Menu::RemoveOwnedObject(mApp, Tandor::DatabaseResolver::ObjectKey);
        if (mRoot) Engine::Object::DestroyImmediate(mRoot);
        mRoot = nullptr;
        mApp = nullptr;
        mScreens = nullptr;
        Tandor::MenuStrings::SetTable(nullptr);
        client.WaitIdle();
        client.ForgetAllCredentials();
        Engine::UISystem::Main().Detach();
        mRenderer.reset();
        Engine::FrameLoop::Reset();
        Engine::Resources::UnloadAll();
    }

    void Stop() {
        if (mApp) mApp->OnApplicationQuit();
        Quit();
        Engine::SceneManager::Reset();
        mWindow.reset();
        if (mServer) mServer->Stop();
        mServer.reset();
        std::error_code ignored;
        if (!mDir.empty()) std::filesystem::remove_all(mDir, ignored);
    }

    /// One frame as the game runs it, waiting for the drawing to be done: the driver draws on its
    /// own threads, and frames not waited for would pile up in it.
    void TimedFrame() {
        Engine::FrameLoop::RunFrame();
        Engine::Input::Main().BeginFrame();
        Engine::RenderTarget::BindDefault(kWidth, kHeight);
        benchmark::DoNotOptimize(Engine::ReadFramebuffer(1, 1).Pixels.data());
    }

private:
    bool Fail(benchmark::State& state, const char* why) {
        state.SkipWithError(why);
        return false;
    }

    /// A frame after the calls in flight have answered, so the setup does not race the server.
    void Frame() {
        Vantle::PlayFab::PlayFabClient::Instance().WaitIdle();
        Engine::WorkerPool::Shared().WaitIdle();
        TimedFrame();
    }

    bool Pump(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    bool OnScreen(const std::string& name) const {
        std::function<bool(Vantle::UIViewController*)> visit = [&](Vantle::UIViewController* controller) {
            if (controller->Name == name && controller->HasFocus()) return true;
            for (const auto& stack : controller->Children())
                for (Vantle::UIViewController* child : *stack)
                    if (visit(child)) return true;
            return false;
        };
        for (Vantle::UIViewController* root : mScreens->RootControllers())
            if (visit(root)) return true;
        return false;
    }

    /// The enabled button under a visible label with that text that a finger at its centre hits.
    Engine::Button* FindButton(const std::string& text) const {
        Engine::Transform* root = mScreens->RootViewTransform();
        if (!root) return nullptr;
        Engine::UISystem::Main().Layout();
        for (Engine::Label* label : root->GetSceneObject().GetComponentsInChildren<Engine::Label>()) {
            if (Engine::Utf::Utf16ToUtf8(label->Text()) != text || !Visible(label->GetSceneObject()))
                continue;
            for (Engine::SceneObject* at = &label->GetSceneObject(); at; at = at->Parent()) {
                auto* button = at->GetComponent<Engine::Button>();
                if (!button) continue;
                if (!button->IsInteractable()) return nullptr;
                Engine::Graphic* hit = Engine::UISystem::Main().Raycast(Centre(*button));
                for (Engine::SceneObject* on = hit ? &hit->GetSceneObject() : nullptr; on; on = on->Parent())
                    if (on == &button->GetSceneObject()) return button;
                return nullptr;
            }
        }
        return nullptr;
    }

    static Engine::Vector2 Centre(Engine::Button& button) {
        const auto& r = button.GetSceneObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        return {r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f};
    }

    void Tap(Engine::Button& button) {
        Engine::Vector2 centre = Centre(button);
        Engine::Input::Main().MouseButtonDown(0, centre);
        Frame();
        Engine::Input::Main().MouseButtonUp(0, centre);
        Frame();
    }

    std::filesystem::path mDir;
    std::unique_ptr<Tandor::BackendServer> mServer;
    std::unique_ptr<Engine::Window> mWindow;
    std::unique_ptr<Engine::RenderSystem> mRenderer;
    Engine::SceneObject* mRoot = nullptr;
    Vantle::VantleApplication* mApp = nullptr;
    Vantle::UIScreenManager* mScreens = nullptr;
};

void MenuFrame(benchmark::State& state) {
    Game game;
    if (game.Start(state))
        for (auto _ : state)
            game.TimedFrame();
    game.Stop();
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
