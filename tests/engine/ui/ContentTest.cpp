// The UI's content: the fonts list and the widget templates load, build and answer input.
#include "UiFixture.h"

#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIFontList.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

#include <cstdlib>
#include <filesystem>

namespace Engine::Testing {
namespace {

// Loads real assets from the content folder and drives what they build, so a template, font list
// or picture that no longer fits the code fails here. SetUp registers the UI types and then points
// Resources at the folder; the tests load an asset directly or call Make to put a template under a
// canvas. Place gives controls known coordinates, and the taps are aimed at sums of those numbers.
// The resource roots are shared state, so TearDown clears them again.
class UiContent : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterUITypes();
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        // Without TANDOR_SOURCE_DIR the working directory is used, so the tests must then be
        // started from the folder that holds content.
        std::filesystem::path root = source ? std::filesystem::path(source) : std::filesystem::current_path();
        Resources::SetRoots({root / "content"});
    }
    void TearDown() override {
        UiTest::TearDown();
        Resources::SetRoots({});
    }
    SceneObject& Make(const char* path, SceneObject& parent) {
        const Template* source = Resources::Load<Template>(path);
        // The returned reference cannot stand for a missing template, so the path is reported by
        // an exception, which GoogleTest turns into a failure of the running test.
        if (!source) throw std::runtime_error(std::string("no template ") + path);
        return Instantiate(*source, &parent);
    }
};

TEST_F(UiContent, FontsListNamesEveryFaceTheLabelsUse) {
    const auto* fonts = Resources::Load<UIFontList>("ui/Fonts");
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(UISystem::Main().UseFonts(*fonts), 4);
    for (const char* name : {"Heading", "Body", "Strong", "Icons"})
        EXPECT_NE(UISystem::Main().GetFont(name), nullptr) << name;

    // One entry whose file does not exist: nothing counts as loaded, yet the Body face from the
    // good list stays registered.
    UIFontList broken;
    broken.Fonts.push_back({"Body", "/nonexistent/font.otf"});
    EXPECT_EQ(UISystem::Main().UseFonts(broken), 0);
    EXPECT_NE(UISystem::Main().GetFont("Body"), nullptr) << "a bad file keeps the face it had";
}

TEST_F(UiContent, WidgetTemplatesBuildControlsThatWork) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& primary = Make("ui/PrimaryButton", canvas);
    SceneObject& secondary = Make("ui/SecondaryButton", canvas);
    SceneObject& toggle = Make("ui/Toggle", canvas);
    SceneObject& slider = Make("ui/Slider", canvas);
    primary.GetComponent<RectTransform>()->Place({0, 0}, {100, 100}, {146, 50});
    toggle.GetComponent<RectTransform>()->Place({0, 0}, {400, 100}, {56, 30});
    slider.GetComponent<RectTransform>()->Place({0, 0}, {600, 100}, {240, 22});
    EXPECT_EQ(secondary.GetChild(0)->GetComponent<Label>()->Text(), u"SECONDARY");
    EXPECT_EQ(secondary.GetComponent<UIImage>()->Slant, primary.GetComponent<UIImage>()->Slant)
        << "a variant keeps what it does not override";
    int clicks = 0;
    primary.GetComponent<Button>()->Clicked.Add([&] { ++clicks; });
    Frame();

    // The centre of the primary button: 100 + 146 / 2 = 173 across and 100 + 50 / 2 = 125 up.
    Tap({173, 125});
    EXPECT_EQ(clicks, 1);
    Tap({428, 115});
    EXPECT_TRUE(toggle.GetComponent<Toggle>()->IsOn());
    // The knob slides over time, so its place is read only after 15 frames. The bound of 420 lies
    // 20 pixels in from the toggle's left edge at 400.
    Frames(15);
    EXPECT_GT(toggle.GetChild(0)->GetChild(0)->GetComponent<RectTransform>()->ScreenRect().X, 420)
        << "the knob slid to the right end";
    // 180 of the slider's 240 units along, so the value must be 180 / 240 = 0.75.
    Tap({600 + 180, 111});
    EXPECT_NEAR(slider.GetComponent<Slider>()->Value(), 0.75f, 1e-3f);
}

TEST_F(UiContent, TheListAndTextFieldTemplatesScrollAndType) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& list = Make("ui/ScrollView", canvas);
    list.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {320, 400});
    SceneObject& content = *list.Find("Viewport/Content");
    for (int row = 0; row < 12; ++row) {
        RectTransform& cell = Box(content, "Row", 0, 0, 10, 10);
        cell.GetSceneObject().AddComponent<LayoutElement>().PreferredHeight = 60;
    }
    SceneObject& field = Make("ui/TextField", canvas);
    field.GetComponent<RectTransform>()->Place({0, 0}, {500, 100}, {240, 38});
    Frame();

    // Twelve rows of 60 and eleven gaps of 4 make 764, more than the 400-high list, so there is
    // something to scroll. The gap is set by the template.
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->Rect().Height, 12 * 60 + 11 * 4)
        << "the content grows with its rows";
    auto* scroll = list.Find("Viewport")->GetComponent<ScrollRect>();
    auto* bar = list.Find("Scrollbar")->GetComponent<Scrollbar>();
    mInput.MouseMove({150, 200});
    mInput.MouseScroll({0, -3});
    // The second frame gives the scrollbar time to take up the position reached in the first.
    Frames(2);
    EXPECT_NEAR(content.GetComponent<RectTransform>()->AnchoredPosition.y, 3 * scroll->ScrollSensitivity,
                1e-3f);
    EXPECT_LT(bar->Value(), 1);
    EXPECT_GT(bar->Size(), 0.4f);

    // The tap must come first, because a field that is not being edited ignores typed text.
    Tap({520, 119});
    mInput.TextInput("Vera");
    Frame();
    EXPECT_EQ(field.GetComponent<InputField>()->Text(), u"Vera");
    EXPECT_FALSE(field.Find("Placeholder")->ActiveSelf());
}

TEST_F(UiContent, PicturesInContentAreSpritesThatImagesDraw) {
    const auto* sprite = Resources::Load<UISprite>("ui/sprites/Chequer");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->Picture, nullptr);
    EXPECT_EQ(sprite->Picture->Width(), 64);
    EXPECT_EQ(sprite->Picture->Height(), 40);

    SceneObject& canvas = MakeCanvas();
    SceneObject& flag = Make("ui/FinishFlag", canvas);
    auto* image = flag.GetComponent<UIImage>();
    ASSERT_TRUE(image->Sprite);
    // Addresses are compared, so an equal copy of the sprite would fail.
    EXPECT_EQ(&*image->Sprite, sprite) << "the template's reference is the shared sprite";
}

} // namespace
} // namespace Engine::Testing
