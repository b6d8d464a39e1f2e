// Rectangles, canvas scaling and layout groups, read back from where elements land on screen.
#include "UiFixture.h"

#include "engine/ui/Gallery.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayoutGroup.h"

namespace Engine::Testing {
namespace {

// Checks where rectangles land on screen, in pixels counted from the lower left, to within a
// hundredth of a pixel. The scaler tests only compare returned numbers. The others build boxes
// under a canvas, call Layout directly instead of running a frame, and read ScreenRect. A changed
// size, anchor or layout setting needs another layout pass before it is read, so each edit is
// followed by one. Expected values are written as sums, to show which edge, gap or padding each
// part comes from.
void ExpectRect(const PixelRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 0.01f);
    EXPECT_NEAR(r.Y, y, 0.01f);
    EXPECT_NEAR(r.Width, w, 0.01f);
    EXPECT_NEAR(r.Height, h, 0.01f);
}

TEST(CanvasScaler, BlendsBetweenFittingWidthAndHeight) {
    struct Case {
        float Width, Height, Match, Scale;
    };
    // The match blends the width and height ratios to the 1280 × 720 reference as powers, not as a
    // plain average. For 2560 × 1080 the ratios are 2 and 1.5, and halfway gives the square root
    // of 3, about 1.732, where an average would give 1.75.
    const Case cases[] = {
        {1280, 720, 0.5f, 1},        {2560, 1440, 0.5f, 2}, {1024, 768, 0, 0.8f},
        {1024, 768, 1, 768.f / 720}, {2560, 1080, 1, 1.5f}, {2560, 1080, 0.5f, std::sqrt(2.0f * 1.5f)},
        {0, 720, 0.5f, 1}, // a collapsed window keeps a usable scale
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.MatchWidthOrHeight = c.Match;
        // The size is printed with a failure because the loop would otherwise not tell which case
        // went wrong.
        EXPECT_NEAR(scaler.ScaleFor(c.Width, c.Height), c.Scale, 1e-4f) << c.Width << "x" << c.Height;
    }
}

TEST(CanvasScaler, MatchFollowsTheAspectFromFourThreeToUltraWide) {
    // Aspects narrower than four to three are held at 0 and very wide ones at 1, both exactly. NaN
    // also reads as 0, so a bad aspect cannot spread into the scale.
    EXPECT_EQ(MatchForAspect(1.0f), 0);
    EXPECT_NEAR(MatchForAspect(4.0f / 3), 0, 1e-3f);
    EXPECT_NEAR(MatchForAspect(1.777f), 0.5f, 1e-5f);
    EXPECT_EQ(MatchForAspect(2.4f), 1);
    EXPECT_EQ(MatchForAspect(std::nanf("")), 0);
}

TEST_F(UiTest, AnchorsPivotAndScalePlaceRectanglesOnScreen) {
    SceneObject& canvas = MakeCanvas();
    canvas.AddComponent<CanvasScaler>(); // 1280 × 720 reference
    // Both ratios to the reference are 2, so the scale is 2 whatever the match setting is, and 20
    // units become 40 pixels.
    UISystem::Main().SetScreenSize(2560, 1440);

    RectTransform& panel = Box(canvas, "Panel", 0, 0, 0, 0);
    panel.Stretch(20); // the whole screen less 20 units each side
    RectTransform& corner = Box(panel.GetSceneObject(), "Corner", 0, 0, 100, 50);
    corner.Place({1, 1}, {-10, -10}, {100, 50}); // top-right, pivot there too
    RectTransform& centred = Box(panel.GetSceneObject(), "Centred", 0, 0, 0, 0);
    centred.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    centred.GetTransform().SetLocalScale({0.5f, 0.5f, 1}); // shrinks about its centre
    UISystem::Main().Layout();

    ExpectRect(panel.ScreenRect(), 40, 40, 2480, 1360);
    // The panel's upper right corner is at 2520, 1400. The offset of 10 units takes off 20 pixels
    // and the size another 200 by 100, leaving the lower left corner at 2300, 1280.
    ExpectRect(corner.ScreenRect(), 2520 - 20 - 200, 1400 - 20 - 100, 200, 100);
    ExpectRect(centred.ScreenRect(), 1280 - 100, 720 - 50, 200, 100);
    Vector2 local = centred.ScreenToLocal({1280 + 50, 720});
    EXPECT_NEAR(local.x, 50, 1e-3f) << "scales 2 and 0.5 give one pixel per unit";
    // The rectangle reaches 100 pixels to each side of the centre and 50 up and down, so 99 and 49
    // are just inside and 101 is just outside.
    EXPECT_TRUE(centred.ContainsScreenPoint({1280 + 99, 720 + 49}));
    EXPECT_FALSE(centred.ContainsScreenPoint({1280 + 101, 720}));
}

TEST_F(UiTest, TheTransformMovesTheRectangleAndAPivotMovesWithoutIt) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& parent = Box(canvas, "Parent", 100, 100, 400, 200);
    RectTransform& panel = Box(parent.GetSceneObject(), "Panel", 0, 0, 0, 0);
    // The anchors span a quarter to three quarters of the parent's 400 and the lower half of its
    // 200.
    panel.AnchorMin = {0.25f, 0};
    panel.AnchorMax = {0.75f, 0.5f}; // 200 × 100 from the anchors, then 20 wider
    panel.SizeDelta = {20, 0};
    panel.GetTransform().SetLocalScale({2, 1, 1});
    panel.GetTransform().SetLocalPosition({10, 5, 0}); // as an animation clip would move it
    UISystem::Main().Layout();
    PixelRect before = panel.ScreenRect();
    // The left anchor lies at 100 + 0.25 * 400 = 200 and the transform adds 10. The width is 200 +
    // 20 = 220, doubled by the scale to 440, and it grows to the right only because the pivot is
    // on the left edge.
    ExpectRect(before, 100 + 100 + 10, 100 + 5, 440, 100); // pivot at the lower left

    for (Vector2 pivot : {Vector2{1, 0}, Vector2{0, 1}, Vector2{0.3f, 0.8f}}) {
        // Each pivot is set on top of the previous one, so errors would add up. The move must
        // allow for the scale: with the pivot at the right edge, the pivot point sits at 210 + 440
        // = 650 on screen.
        panel.SetPivotKeepingRect(pivot);
        UISystem::Main().Layout();
        ExpectRect(panel.ScreenRect(), before.X, before.Y, before.Width, before.Height);
    }
}

TEST_F(UiTest, HorizontalGroupGivesLeftoverRoomToFlexibleChildren) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& row = Box(canvas, "Row", 0, 0, 500, 60, false);
    auto& group = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    group.Padding = {20, 20, 5, 5};
    group.Spacing = 10;
    RectTransform* children[3];
    for (int i = 0; i < 3; ++i) {
        children[i] = &Box(row.GetSceneObject(), "Child", 0, 0, 10, 10);
        auto& element = children[i]->GetSceneObject().AddComponent<LayoutElement>();
        element.PreferredWidth = 100;
        element.PreferredHeight = 30;
        // Only the last child may grow past its preferred width, so it alone takes the spare room.
        if (i == 2) element.FlexibleWidth = 1;
    }
    UISystem::Main().Layout();
    // Room inside: 460; preferred 300 + 20 of gaps; the flexible third takes the other 140.
    ExpectRect(children[0]->ScreenRect(), 20, 25, 100, 30);
    // One child of 100 and one gap of 10 after the padding of 20 give 130. The y of 25 shows
    // children resting against the top by default: 60 - 5 of padding - 30 of height.
    ExpectRect(children[1]->ScreenRect(), 130, 25, 100, 30);
    ExpectRect(children[2]->ScreenRect(), 240, 25, 240, 30);

    // Too little room: each child shrinks from preferred towards its minimum alike.
    row.SizeDelta.x = 220;
    for (RectTransform* child : children)
        child->GetComponent<LayoutElement>()->MinWidth = 50;
    UISystem::Main().Layout();
    // The room inside is now 220 - 40 - 20 = 160, against minimums of 150 and preferred widths of
    // 300. The 10 to spare is a fifteenth of the 150 between them, so each child gets 50 + 50 /
    // 15, about 53.3.
    EXPECT_NEAR(children[0]->ScreenRect().Width, 50 + 50 * (160.f - 150) / 150, 0.01f);
}

TEST_F(UiTest, VerticalGroupCentresChildrenItDoesNotSize) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& column = Box(canvas, "Column", 0, 0, 200, 300, false);
    auto& group = column.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    // With control of both sizes off, the group only places the children, and each keeps the size
    // given to its box.
    group.ChildControlWidth = group.ChildControlHeight = false;
    group.ChildAlignment = ChildAlignments::MiddleCenter;
    group.Spacing = 20;
    RectTransform& a = Box(column.GetSceneObject(), "A", 0, 0, 100, 40);
    RectTransform& b = Box(column.GetSceneObject(), "B", 0, 0, 60, 40);
    RectTransform& hidden = Box(column.GetSceneObject(), "Hidden", 0, 0, 60, 400);
    // An inactive child must take neither room nor a gap; its 400 units would not even fit in the
    // column.
    hidden.GetSceneObject().SetActive(false);
    UISystem::Main().Layout();
    // 100 units of children and gap in 300: 100 spare above, first child on top.
    ExpectRect(a.ScreenRect(), 50, 300 - 100 - 40, 100, 40);
    // B is narrower, so it is centred on its own: (200 - 60) / 2 = 70.
    ExpectRect(b.ScreenRect(), 70, 300 - 100 - 40 - 20 - 40, 60, 40);
}

TEST_F(UiTest, GridFillsRowsAndReportsItsHeight) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& area = Box(canvas, "Grid", 0, 0, 400, 400, false);
    auto& grid = area.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid.CellSize = {50, 30};
    grid.Spacing = {5, 5};
    grid.Constraint = GridLayoutGroup::Constraints::FixedColumnCount;
    grid.ConstraintCount = 2;
    RectTransform* cells[5];
    for (auto& cell : cells)
        cell = &Box(area.GetSceneObject(), "Cell", 0, 0, 1, 1);
    UISystem::Main().Layout();
    ExpectRect(cells[1]->ScreenRect(), 55, 400 - 30, 50, 30);
    // Five cells in two columns make three rows, so the last cell starts the third row, under two
    // gaps.
    ExpectRect(cells[4]->ScreenRect(), 0, 400 - 3 * 30 - 2 * 5, 50, 30);
    // Axis 1 is the vertical one. The preferred height follows from the rows alone, 100 here, and
    // not from the 400 the area happens to have.
    EXPECT_EQ(LayoutSizes::Of(UISystem::Main(), area, 1, false).Preferred, 3 * 30 + 2 * 5);

    grid.ConstraintCount = 0; // read as one column, never a division by zero
    UISystem::Main().Layout();
    // In a single column the fifth cell has four rows and four gaps above it: 400 - 150 - 20 =
    // 230.
    ExpectRect(cells[4]->ScreenRect(), 0, 400 - 5 * 30 - 4 * 5, 50, 30);
}

TEST_F(UiTest, ImmediateRebuildShowsAChangeWithoutAFrame) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& row = Box(canvas, "Row", 0, 0, 600, 50, false);
    auto& group = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    group.ChildControlHeight = false;
    RectTransform& first = Box(row.GetSceneObject(), "First", 0, 0, 10, 50);
    RectTransform& second = Box(row.GetSceneObject(), "Second", 0, 0, 10, 50);
    first.GetSceneObject().AddComponent<LayoutElement>().PreferredWidth = 100;
    second.GetSceneObject().AddComponent<LayoutElement>().PreferredWidth = 100;
    UISystem::Main().Layout();
    EXPECT_NEAR(second.ScreenRect().X, 100, 0.01f);

    first.GetComponent<LayoutElement>()->PreferredWidth = 250;
    // Only the row is rebuilt, with no full Layout call after the edit, and the second child must
    // already have moved to the first one's new right edge.
    UISystem::Main().RebuildImmediate(row);
    EXPECT_NEAR(second.ScreenRect().X, 250, 0.01f);
}

} // namespace
} // namespace Engine::Testing
