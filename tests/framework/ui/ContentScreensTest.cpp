#include "support/TestWindow.h"
// A screen graph in content form: it loads, its first screen fades in on real views drawn
// offscreen, and its screens answer the back key and screen events as the graph says. The graph is
// a small one of the tests' own over the game's shared looks, views and pause screen.
#include "ScreenWorld.h"

#include "engine/render/QuadBatcher.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITypes.h"
#include "framework/ui/UIScreenGraph.h"
#include "game/types/GameTypes.h"

#include <cstdlib>
#include <filesystem>

namespace Vantle::Testing {
namespace {

class ContentScreens : public ScreenWorld {
protected:
    static void SetUpTestSuite() { sWindow = Engine::Testing::OpenTestWindow(); }
    static void TearDownTestSuite() { sWindow.reset(); }

    void SetUp() override {
        ScreenWorld::SetUp();
        Engine::RegisterUITypes();
        // The graph names the game's own screens too.
        Tandor::RegisterGameTypes();
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        mRoot = source ? std::filesystem::path(source) : std::filesystem::current_path();
        Engine::Resources::SetRoots({mRoot / "content", mRoot / "tests/framework/ui/fixtures"});
        Graph = Engine::Resources::Load<UIScreenGraph>("placeholder/Screens");
        ASSERT_NE(Graph, nullptr);
        Graph->ApplyTo(Manager);
        App = &Engine::SceneObject::Create("App");
        Manager.Initialize(nullptr, App->GetTransform(), "");
        Engine::UISystem::Main().AttachToFrameLoop();
    }
    void TearDown() override {
        Engine::UISystem::Main().Detach();
        ScreenWorld::TearDown();
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoots({});
    }
    template <class T>
    T& Asset(const char* path) {
        T* asset = Engine::Resources::Load<T>(path);
        if (!asset) throw std::runtime_error(std::string("no asset ") + path);
        return *asset;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::FrameLoop::RunFrame();
            Manager.Update();
            Keys.BeginFrame();
        }
    }
    Engine::Image Shot(int width, int height) {
        Engine::UISystem& ui = Engine::UISystem::Main();
        ui.SetScreenSize(width, height);
        ui.Layout();
        Engine::QuadBatcher batcher;
        Engine::RenderTarget target(width, height);
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        batcher.Begin(width, height);
        ui.Draw(batcher);
        batcher.End();
        return target.ReadPixels();
    }
    static float Brightness(const Engine::Image& image, int x, int y) {
        Engine::Color c = image.GetPixel(x, y);
        return (c.r + c.g + c.b) / 3;
    }

    static inline std::unique_ptr<Engine::Window> sWindow;
    std::filesystem::path mRoot;
    UIScreenGraph* Graph = nullptr;
};

TEST_F(ContentScreens, TheFirstScreenFadesInAndIsDrawn) {
    auto& title = Asset<ViewController>("placeholder/Title");
    Run(1);
    ASSERT_EQ(title.State(), UIViewController::ViewState::TransitioningIn);
    Run(6); // a tenth of a second into a fade of a quarter
    const float midAlpha = title.View()->CanvasGroup()->Alpha;
    EXPECT_GT(midAlpha, 0.2f);
    EXPECT_LT(midAlpha, 0.8f);
    if (!sWindow) GTEST_SKIP() << "no GL ES 3.0 here";
    Engine::Image mid = Shot(1280, 720);
    Run(20);
    EXPECT_EQ(title.State(), UIViewController::ViewState::HasFocus);
    EXPECT_FLOAT_EQ(title.View()->CanvasGroup()->Alpha, 1);
    Engine::Image done = Shot(1280, 720);
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(mid.SavePng("screenshots/title-fading.png"));
    EXPECT_TRUE(done.SavePng("screenshots/title.png"));
    // The primary button sits below the card's centre in the action colour, and was fainter
    // while the screen faded in.
    const int x = 580, y = 400;
    EXPECT_GT(done.GetPixel(x, y).r, 0.8f);
    EXPECT_LT(Brightness(mid, x, y), Brightness(done, x, y));
}

TEST_F(ContentScreens, TheGraphsRequestsReachTheirScreens) {
    auto& title = Asset<ViewController>("placeholder/Title");
    auto& pause = Asset<ViewController>("placeholder/Pause");
    Run(30);
    ASSERT_EQ(title.State(), UIViewController::ViewState::HasFocus);
    ASSERT_TRUE(title.Request("Options"));
    Run(40);
    EXPECT_EQ(TopScreen()->Name, "AudioTab");
    Manager.HandleApplicationEvent(ApplicationEvent::Pause);
    Run(5);
    EXPECT_EQ(TopScreen(), &pause);
    // The pause root was pushed with a cut, so the shared canvas was not faded.
    EXPECT_FLOAT_EQ(Manager.UIRootView()->CanvasGroup()->Alpha, 1);
    Keys.KeyDown(Engine::KeyCode::Escape);
    Run(1);
    Keys.KeyUp(Engine::KeyCode::Escape);
    Run(40);
    EXPECT_EQ(TopScreen()->Name, "AudioTab");
    Keys.KeyDown(Engine::KeyCode::Escape);
    Run(1);
    Keys.KeyUp(Engine::KeyCode::Escape);
    Run(40);
    EXPECT_EQ(TopScreen(), &title);
    EXPECT_EQ(title.FocusTag(), "options");
    // The dialog the graph names comes over the title and the back key closes it.
    ASSERT_TRUE(title.Request("Quit"));
    Run(40);
    EXPECT_EQ(TopScreen()->Name, "QuitConfirm");
    Keys.KeyDown(Engine::KeyCode::Escape);
    Run(1);
    Keys.KeyUp(Engine::KeyCode::Escape);
    Run(40);
    EXPECT_EQ(TopScreen(), &title);
    EXPECT_EQ(title.FocusTag(), "quit");
    ContentNeeds needs;
    Graph->DeclareContentNeeds(needs);
    ASSERT_FALSE(needs.Items.empty());
    EXPECT_EQ(needs.Items.front().Kind, ContentNeeds::Kinds::Launch);
    EXPECT_EQ(needs.Items.front().Name, "Title");
}

} // namespace
} // namespace Vantle::Testing
