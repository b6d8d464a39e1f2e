// The kit's templates load from content, answer taps with their clips, and draw in the game's look.
#include "WidgetFixture.h"
#include "engine/core/Utf.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UiFixture.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/WidgetTypes.h"

#include <cstdlib>
#include <filesystem>

using namespace Tandor;
using Engine::SceneObject;

namespace {

// Loads the real templates from the content folder, so a renamed template, child or clip fails
// here and not first in the game.
class WidgetContentTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterWidgetTypes();
        Engine::AddTimelineFrameHooks();
        // The variable names the source tree when the tests run from elsewhere; without it the
        // working directory must be the one that holds content.
        const char* source = std::getenv("TANDOR_SOURCE_DIR");
        std::filesystem::path root = source ? std::filesystem::path(source) : std::filesystem::current_path();
        Engine::Resources::SetRoots({root / "content"});
    }
    void TearDown() override {
        UiTest::TearDown();
        // The roots are shared by the whole process, so they are put back for the tests that
        // follow.
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
    }
    SceneObject& Make(const char* path, SceneObject& parent, Engine::Vector2 at) {
        const Engine::Template* source = Engine::Resources::Load<Engine::Template>(path);
        // Throwing names the missing template in the test's failure, where a null pointer would
        // end the run.
        if (!source) throw std::runtime_error(std::string("no template ") + path);
        SceneObject& made = Engine::Instantiate(*source, &parent);
        auto* rect = made.GetComponent<Engine::RectTransform>();
        // Passing the template's own SizeDelta back in moves the object without resizing it.
        rect->Place({0, 0}, at, rect->SizeDelta);
        return made;
    }
};

} // namespace

TEST_F(WidgetContentTest, TheButtonSquashesWhenPressedAndSettles) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& button = Make("widgets/Button", canvas, {100, 100});
    auto* player = button.GetComponent<Vantle::PlayablesController>();
    ASSERT_NE(player, nullptr);
    // Loaded by hand so that the segments can be looked up before the first frame.
    player->Load();
    EXPECT_TRUE(player->FindSegment("Pressed"));
    EXPECT_TRUE(player->FindSegment("Idle"));
    int clicks = 0;
    button.GetComponent<PlayablesButton>()->Clicked.Add([&] { ++clicks; });
    Frame();

    // The button's corner is at (100, 100), so this touch lands 73 units in and 25 up. The release
    // uses the same point, which makes it a click.
    mInput.FingerDown(1, {173, 125});
    // Eight frames let the pressed clip get far enough for the scale to drop below 0.97.
    Frames(8);
    EXPECT_EQ(player->ActiveClipName(), "Pressed");
    EXPECT_LT(button.GetTransform().LocalScale().x, 0.97f) << "held down, it is squashed";
    mInput.FingerUp(1, {173, 125});
    Frames(12);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player->ActiveClipName(), "Selected") << "a tapped button keeps the selection";
    EXPECT_FALSE(player->Playing()) << "and holds the clip's last pose";
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1, 1e-4f) << "released, it settles";
}

TEST_F(WidgetContentTest, TheToggleFlipsAndTheLabelLocalises) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& toggle = Make("widgets/Toggle", canvas, {400, 100});
    toggle.GetComponent<Vantle::PlayablesController>()->Load();
    SceneObject& label = Make("widgets/Label", canvas, {400, 300});
    Frame();
    // 28 by 15 units inside the toggle's corner.
    Tap({428, 115});
    EXPECT_TRUE(toggle.GetComponent<AnimatedToggle>()->Toggled());

    Tandor::Testing::FakeStringTable table;
    table.Strings["TRACKS_DONE"] = "{0}/{1} tracks";
    auto* text = label.GetComponent<LocalisedText>();
    // The id and parameters are set first; localising then looks up the pattern and fills both
    // places, giving 8/10.
    text->SetStringId("TRACKS_DONE");
    text->SetParameters({8, 10});
    text->Localise(table);
    EXPECT_EQ(Engine::Utf::Utf16ToUtf8(text->Text()), "8/10 tracks");
}
