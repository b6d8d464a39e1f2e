// The touch layout designer as content builds it: overlapping zones lock Apply, dragging a zone
// away from a preset makes the layout the player's own, and Apply keeps it in the menu state
// while Cancel keeps nothing.
#include "../menu/selection/MenuDataFixture.h"

#include "engine/ui/RectTransform.h"
#include "screens/tutorial/ControlSchemeDesignerController.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/OptionsWidget.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {
namespace {

using namespace Vantle;
using namespace Vantle::Testing;
using namespace Tandor::Testing;
using Engine::Vector2;

class ControlsDesigner : public MenuDataWorld {
protected:
    void SetUp() override {
        MenuDataWorld::SetUp();
        Strings.Add(SourceRoot() / "content/strings/tutorial.yaml");
        Strings.Add(SourceRoot() / "content/strings/menu.yaml");
        Start(&ScreenWorld::Screen("Menu"));
        Manager.Application = &App_;
        Frame();
    }
    ControlSchemeDesignerController& Open() {
        auto& designer = Asset<ControlSchemeDesignerController>("screens/ControlsDesigner");
        Menu = TopScreen();
        Menu->Transition(UITransitionProperties::Push(nullptr, &designer, "designer"));
        Frame(20);
        return designer;
    }
    /// Drags the middle of a zone by `by` screen pixels, a few steps at a time.
    void Drag(Engine::RectTransform& zone, Vector2 by) {
        Engine::UISystem::Main().Layout();
        const Engine::PixelRect& r = zone.ScreenRect();
        Vector2 at{r.X + r.Width / 2, r.Y + r.Height / 2};
        Keys.MouseButtonDown(0, at);
        Frame();
        for (int step = 1; step <= 5; ++step) {
            Keys.MouseMove(at + by * (float(step) / 5));
            Frame();
        }
        Keys.MouseButtonUp(0, at + by);
        Frame(3);
    }
    UIViewController* Menu = nullptr;
};

TEST(ControlsDesignerZones, OverlapNeedsSharedAreaAfterRoundingDown) {
    using V = ControlSchemeDesignerView;
    struct Case {
        Vector2 MinB;
        bool Overlaps;
    };
    const Case cases[] = {
        {{50, 50}, true},    // corner over corner
        {{100, 0}, false},   // sharing the right edge
        {{0, 100}, false},   // sharing the top edge
        {{99.9f, 0}, true},  // rounded down to 99: one unit inside
        {{-100, 0}, false},  // sharing the left edge
        {{300, 300}, false}, // far apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(V::Overlap({0, 0}, {100, 100}, c.MinB, {100, 100}), c.Overlaps)
            << c.MinB.x << "," << c.MinB.y;
}

TEST_F(ControlsDesigner, OverlappingZonesLockApplyUntilTheyArePartedAgain) {
    App_.Menu.ActiveControlSchemeIndex = 1; // the preset with an accelerator
    auto& designer = Open();
    ControlSchemeDesignerView& view = *designer.TypedView();
    ASSERT_EQ(TopScreen(), &designer);
    EXPECT_EQ(view.PresetIndex(), 1);
    EXPECT_FALSE(view.HasError);
    EXPECT_EQ(view.ApplyButton->ActiveState(), "Default");
    Shots("tutorial-ControlsDesigner");

    // The brake laid over the accelerator.
    view._brakeContainer->AnchoredPosition = view._acceleratorContainer->AnchoredPosition + Vector2{30, 20};
    Frame(2);
    EXPECT_TRUE(view.HasError);
    EXPECT_EQ(view.ApplyButton->ActiveState(), "Locked");
    Shots("tutorial-ControlsDesigner-Overlap");
    Tap(*view.ApplyButton);
    Frame(10);
    EXPECT_EQ(TopScreen(), &designer) << "Apply must do nothing while zones overlap";
    EXPECT_FALSE(App_.Menu.DefaultControlScheme.has_value());

    // With the accelerator off its zone is gone, and with it the overlap.
    Tap(*view._acceleratorToggle);
    Frame(2);
    EXPECT_FALSE(view._acceleratorContainer->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(view.HasError);
    EXPECT_EQ(view.ApplyButton->ActiveState(), "Default");
    Tap(*view.ApplyButton);
    Frame(20);
    EXPECT_EQ(TopScreen(), Menu);
    EXPECT_EQ(App_.Menu.ActiveControlSchemeIndex, 1);
    ASSERT_TRUE(App_.Menu.DefaultControlScheme);
    EXPECT_TRUE(App_.Menu.DefaultControlScheme->AutoAccelerate);
}

TEST_F(ControlsDesigner, DraggingAPresetZoneMakesACustomLayoutThatApplyKeeps) {
    App_.Menu.ActiveControlSchemeIndex = 7; // above the last preset: the last one opens
    auto& designer = Open();
    ControlSchemeDesignerView& view = *designer.TypedView();
    int last = view.CustomIndex() - 1;
    EXPECT_EQ(view.PresetIndex(), last);

    Engine::RectTransform& left = *view._leftContainer;
    Vector2 before = left.AnchoredPosition - Vector2::Scale(left.Pivot, left.SizeDelta);
    Drag(left, {0, 60});
    EXPECT_TRUE(view.EditingCustom());
    view.GenerateControlScheme();
    EXPECT_GT(left.AnchoredPosition.y, before.y + 30) << "the zone stays where it was dragged";
    EXPECT_FLOAT_EQ(left.AnchoredPosition.x, before.x);
    const float dragged = left.AnchoredPosition.y; // the view goes when the screen closes

    Tap(*view.ApplyButton);
    Frame(20);
    EXPECT_EQ(TopScreen(), Menu);
    EXPECT_EQ(App_.Menu.ActiveControlSchemeIndex, -1);
    ASSERT_TRUE(App_.Menu.CustomControlScheme);
    EXPECT_FLOAT_EQ(App_.Menu.CustomControlScheme->Left.Y, dragged);
    const UserTouchInputControlScheme saved = *App_.Menu.CustomControlScheme;

    // Opened again it shows the stored layout as the custom choice; Cancel stores nothing. The
    // screen made its view anew: the first one went when it closed.
    ControlSchemeDesignerView& again = *Open().TypedView();
    EXPECT_TRUE(again.EditingCustom());
    EXPECT_FLOAT_EQ(again._leftContainer->AnchoredPosition.y, saved.Left.Y);
    again.ApplyPreset(); // back to the stored one, nothing moved
    Tap(*again.CancelButton);
    Frame(20);
    EXPECT_EQ(TopScreen(), Menu);
    EXPECT_FLOAT_EQ(App_.Menu.CustomControlScheme->Left.Y, saved.Left.Y);
}

TEST_F(ControlsDesigner, ANewDriverOpensOnTheFirstPresetAndAppliesIt) {
    // A new menu state chooses the first preset, the race screen's own layout, and stores none.
    ASSERT_EQ(App_.Menu.ActiveControlSchemeIndex, 0);
    ASSERT_FALSE(App_.Menu.DefaultControlScheme);
    auto& designer = Open();
    ControlSchemeDesignerView& view = *designer.TypedView();
    EXPECT_EQ(view.PresetIndex(), 0);
    EXPECT_FALSE(view.EditingCustom());
    EXPECT_FALSE(view.HasError);
    Tap(*view.ApplyButton);
    Frame(20);
    EXPECT_EQ(TopScreen(), Menu);
    EXPECT_EQ(App_.Menu.ActiveControlSchemeIndex, 0);
    ASSERT_TRUE(App_.Menu.DefaultControlScheme);
    EXPECT_GT(App_.Menu.DefaultControlScheme->Left.Width, 0);
}

TEST_F(ControlsDesigner, ACustomLayoutNeverStoredStartsAsTheRaceScreensOwnAndCanBeApplied) {
    App_.Menu.ActiveControlSchemeIndex = -1;
    ASSERT_FALSE(App_.Menu.CustomControlScheme);
    auto& designer = Open();
    ControlSchemeDesignerView& view = *designer.TypedView();
    EXPECT_TRUE(view.EditingCustom());
    EXPECT_FALSE(view.HasError) << "the zones must not start piled on one another";
    EXPECT_EQ(view.ApplyButton->ActiveState(), "Default");
    Tap(*view.ApplyButton);
    Frame(20);
    EXPECT_EQ(TopScreen(), Menu);
    ASSERT_TRUE(App_.Menu.CustomControlScheme);
    EXPECT_GT(App_.Menu.CustomControlScheme->Left.Width, 0);
}

} // namespace
} // namespace Tandor
