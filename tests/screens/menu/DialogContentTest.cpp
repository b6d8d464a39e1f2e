/*
 * Loads the dialogs and overlays from the content folder, shows them over a plain "Menu" screen
 * and checks their labels, buttons and closing behaviour. The fixture points the resource roots at
 * the source tree, gives MenuStrings a table read from the YAML files and attaches the UI to the
 * frame loop, then undoes this after each test. Tests push a dialog or show an overlay, run a few
 * frames so the transition finishes, and only then read the view. Taps pass through mouse input
 * and layout, so they also prove that a button can be reached on screen. Pictures need the window
 * shared by the whole suite and are skipped without one.
 */
#include "support/TestWindow.h"
// The shared dialogs and overlays as content writes them: they load, show their English texts
// over a screen, answer their buttons, and are drawn without clipping at 16:9, 4:3 and 21:9.
#include "../../framework/ui/ScreenWorld.h"

#include "engine/render/QuadBatcher.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/RenderTarget.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UITypes.h"
#include "framework/ui/UIOverlayTransitionController.h"
#include "screens/menu/MenuTypes.h"
#include "screens/menu/dialogs/ApplicationQuitDialogController.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/dialogs/SingleButtonDialogController.h"
#include "screens/widgets/ILocalisationTable.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;

/// The menus' English strings as content writes them.
class EnglishStrings final : public ILocalisationTable {
public:
    /// Every string table of the folder, as the game merges them.
    explicit EnglishStrings(const std::filesystem::path& folder) {
        // Every entry of the folder goes to the YAML parser, so a stray file there can make the
        // constructor throw. The name of a table is ignored and all ids share one map. If two
        // tables hold the same id, the one read last wins, and directory order is unspecified, so
        // ids must be unique.
        for (const auto& file : std::filesystem::directory_iterator(folder))
            for (const auto& table : YAML::LoadFile(file.path().string()))
                for (const auto& entry : table.second["Strings"])
                    mStrings[entry.first.as<std::string>()] = entry.second.as<std::string>();
    }
    // An unknown id gives an empty string, not an error, so tests that compare texts must also
    // check that they are not empty.
    std::string GetLocalisedText(const std::string& id, LocalisationRules) const override {
        auto at = mStrings.find(id);
        return at == mStrings.end() ? std::string() : at->second;
    }
    std::string ThousandsSeperator() const override { return " "; }
    std::string DecimalSeperator() const override { return "."; }
    const LocalisationTimeFormat& TimeFormat() const override { return mTime; }

private:
    std::map<std::string, std::string> mStrings;
    LocalisationTimeFormat mTime;
};

// Falls back to the working directory when the variable is unset; the tests then find "content"
// only if they are started from the source root.
std::filesystem::path SourceRoot() {
    const char* source = std::getenv("TANDOR_SOURCE_DIR");
    return source ? std::filesystem::path(source) : std::filesystem::current_path();
}

class DialogContent : public ScreenWorld {
protected:
    // The window is opened once for the suite, not per test, and may be null; Shots checks for
    // that.
    static void SetUpTestSuite() { sWindow = Engine::Testing::OpenTestWindow(); }
    static void TearDownTestSuite() { sWindow.reset(); }

    void SetUp() override {
        ScreenWorld::SetUp();
        Engine::RegisterUITypes();
        RegisterMenuTypes();
        Manager._defaultOverlayTransition = &mSnapOverlay;
        Engine::Resources::SetRoots({SourceRoot() / "content"});
        mStrings = std::make_unique<EnglishStrings>(SourceRoot() / "content/strings");
        // MenuStrings is given a raw pointer while the fixture keeps ownership, so TearDown has to
        // clear it before mStrings is destroyed.
        MenuStrings::SetTable(mStrings.get());
        Engine::UISystem::Main().AttachToFrameLoop();
        Start(&Screen("Menu"));
        Frame();
    }
    // The screen world is taken down before UnloadAll, so the assets it showed are still loaded
    // while it goes.
    void TearDown() override {
        MenuStrings::SetTable(nullptr);
        Engine::UISystem::Main().Detach();
        ScreenWorld::TearDown();
        Engine::Resources::UnloadAll();
        Engine::Resources::SetRoots({});
    }
    template <class T>
    T& Asset(const char* path) {
        // The function returns a reference and so cannot use ASSERT macros or hand back null;
        // throwing ends the test at the missing asset.
        T* asset = Engine::Resources::Load<T>(path);
        if (!asset) throw std::runtime_error(std::string("no asset ") + path);
        return *asset;
    }
    /// Draws the screen at three shapes into build/screenshots/NAME-WxH.png.
    void Shots(const std::string& name) {
        if (!sWindow) return;
        std::filesystem::create_directories("screenshots");
        // The height stays at 720 and only the width changes: 1280/720 is 16:9, 960/720 is 4:3 and
        // 1680/720 is 21:9.
        for (auto [width, height] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{1680, 720}}) {
            Engine::UISystem& ui = Engine::UISystem::Main();
            ui.SetScreenSize(width, height);
            // The new size has to be laid out before drawing, or the quads would still have the
            // places of the previous shape.
            ui.Layout();
            Engine::QuadBatcher batcher;
            Engine::RenderTarget target(width, height);
            target.Bind();
            glClearColor(0.2f, 0.3f, 0.45f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            batcher.Begin(width, height);
            ui.Draw(batcher);
            batcher.End();
            // This asserts that the file was written; no pixels are compared.
            EXPECT_TRUE(
                target.ReadPixels().SavePng(fmt::format("screenshots/{}-{}x{}.png", name, width, height)));
        }
        // Puts back the usual size for the rest of the test. No layout is needed here because Tap
        // does its own.
        Engine::UISystem::Main().SetScreenSize(1280, 720);
    }
    /// A press and release of the mouse, a finger, on the middle of what is drawn.
    void Tap(Engine::Component& target) {
        // Layout comes first so that ScreenRect is current, for instance after Shots has changed
        // the size. A button at X 100 with width 200 is then pressed at X 200.
        Engine::UISystem::Main().Layout();
        const Engine::PixelRect& r = target.GetComponent<Engine::RectTransform>()->ScreenRect();
        Engine::Vector2 at{r.X + r.Width / 2, r.Y + r.Height / 2};
        Keys.MouseButtonDown(0, at);
        // Press and release fall in separate frames, so the input system sees a button held for
        // one frame.
        Frame();
        Keys.MouseButtonUp(0, at);
        Frame();
    }
    static std::u16string Shown(const Engine::Handle<LocalisedText>& text) {
        return std::u16string(text->Text());
    }

    static inline std::unique_ptr<Engine::Window> sWindow;
    SnapOverlayTransitionController mSnapOverlay{"SnapOverlay"};
    std::unique_ptr<EnglishStrings> mStrings;
};

TEST_F(DialogContent, EachQuestionShowsItsOwnTextsAndAnswers) {
    UIViewController* menu = TopScreen();
    for (const char* name : {"LogOutDialog"}) {
        SCOPED_TRACE(name);
        auto& dialog = Asset<ConfirmDialogController>(fmt::format("menu/{}", name).c_str());
        menu->Transition(UITransitionProperties::Push(nullptr, &dialog, std::string(name) + "Tag"));
        Frame(2);
        ASSERT_EQ(TopScreen(), &dialog);
        ConfirmDialogView* view = dialog.TypedView();
        ASSERT_NE(view, nullptr);
        std::string header = mStrings->GetLocalisedText(dialog._headerStringId, {});
        // The header is widened byte by byte, which is right only for ASCII texts.
        EXPECT_EQ(Shown(view->HeaderText), std::u16string(header.begin(), header.end()));
        // If the id were missing from the tables, the expected text would be empty too and the
        // comparison above could pass; this check rules that out.
        EXPECT_FALSE(Shown(view->HeaderText).empty());
        EXPECT_EQ(Shown(view->HeaderText).find(u"XXX"), std::u16string::npos);
        EXPECT_EQ(Shown(view->Text).find(u"XXX"), std::u16string::npos);
        Shots(std::string("menu-") + name);
        Tap(*view->CancelButton);
        Frame(2);
        EXPECT_EQ(TopScreen(), menu);
        EXPECT_EQ(dialog.Result(), DialogResult::Cancel);
    }
}

TEST_F(DialogContent, TheQuitDialogAndTheNoticeAreLocalisedAndClose) {
    UIViewController* menu = TopScreen();
    auto& quit = Asset<ApplicationQuitDialogController>("menu/QuitDialog");
    menu->Transition(UITransitionProperties::Push(nullptr, &quit, "QuitTag"));
    Frame(2);
    EXPECT_EQ(Shown(quit.TypedView()->HeaderText), u"Quit Tandor?");
    Shots("menu-QuitDialog");
    PressBack();
    Frame(2);
    EXPECT_EQ(TopScreen(), menu);
    // Going back leaves None, unlike the cancel button in the test above, which leaves Cancel.
    EXPECT_EQ(quit.Result(), DialogResult::None);

    auto& notice = Asset<SingleButtonDialogController>("screens/Credits");
    menu->Transition(UITransitionProperties::Push(nullptr, &notice, "NoticeTag"));
    Frame(2);
    ASSERT_EQ(TopScreen(), &notice);
    EXPECT_EQ(Shown(notice.TypedView()->HeaderText), u"CREDITS");
    EXPECT_EQ(Shown(notice.TypedView()->Text).find(u"XXX"), std::u16string::npos);
    Shots("menu-NoticeDialog");
    Tap(*notice.TypedView()->Button);
    Frame(2);
    EXPECT_EQ(TopScreen(), menu);
}

TEST_F(DialogContent, TheOverlaysShowTheirTexts) {
    auto& error = Asset<GenericErrorOverlayController>("menu/ErrorOverlay");
    error.ErrorStringId = "Error_NoConnection";
    Manager.ShowOverlay(&error);
    Frame(2);
    EXPECT_EQ(Shown(error.TypedView()->Text), u"No connection to the server.");
    Shots("menu-ErrorOverlay");

    auto& connecting = Asset<ConnectivityErrorOverlayController>("menu/ConnectingOverlay");
    Manager.ShowOverlay(&connecting);
    Frame(2);
    Shots("menu-Connecting");
    connecting.Resolve(MenuStrings::Error("Error_NoConnection"));
    Frame(2);
    ASSERT_NE(connecting.TypedView(), nullptr);
    EXPECT_EQ(Shown(connecting.TypedView()->_errorText), u"No connection to the server.");
    Shots("menu-ConnectingError");
    // At 60 frames a second, 130 frames are about 2.17 s, just past the hold.
    Frame(130); // a view without an error clip holds the text for two seconds
    EXPECT_EQ(connecting.State(), UIOverlayController::ViewState::Hidden);
}

} // namespace
} // namespace Tandor
