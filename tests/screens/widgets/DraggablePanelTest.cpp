/*
 * Drags a panel and its corner handles with a simulated finger and checks that moves snap to the
 * grid, resizes hold the opposite corner, and both stay within the parent zone. Finger offsets are
 * in pixels while positions and sizes are in canvas units, so each offset is twice the distance it
 * stands for. Tests read the panel's edges through the fixture, which works them out from
 * position, pivot and size.
 */
#include "screens/widgets/DraggablePanel.h"
#include "engine/ui/UiFixture.h"

using namespace Tandor;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

/// A 600 x 400 zone on a canvas drawn at two pixels a unit, with a 120 x 120 panel (its edges on the 20-unit
/// grid) at its centre and a 20-unit handle in each corner.
class DraggablePanelTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::SceneObject& canvas = MakeCanvas();
        canvas.AddComponent<Engine::CanvasScaler>().ReferenceResolution = {640, 360};
        mZone = &Box(canvas, "Zone", 20, -20, 600, 400, false);
        mZone->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
        Engine::SceneObject& panelObject = Engine::SceneObject::Create("Panel", &mZone->GetSceneObject());
        mPanel = &panelObject.AddComponent<RectTransform>();
        mPanel->Place({0.5f, 0.5f}, {0, 0}, {120, 120});
        panelObject.AddComponent<Engine::UIImage>();
        mDrag = &panelObject.AddComponent<DraggablePanel>();
        mDrag->_minimumSize = {60, 60};
        Vector2 corners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        Engine::Handle<RectTransform>* handles[] = {&mDrag->_resizeTopLeft, &mDrag->_resizeTopRight,
                                                    &mDrag->_resizeBottomLeft, &mDrag->_resizeBottomRight};
        // The two arrays pair up by index, with y pointing up: {0, 1} is the top left.
        for (int i = 0; i < 4; ++i) {
            RectTransform& handle = Box(panelObject, "Handle", 0, 0, 20, 20);
            handle.Place(corners[i], {0, 0}, {20, 20}, corners[i]);
            *handles[i] = &handle;
        }
        Frame();
    }
    /// The panel's corners in the zone's units, from its centre.
    std::pair<Vector2, Vector2> Corners() const {
        // With the pivot at the middle, a 120-unit panel at 0 runs from 0 - 0.5 * 120 = -60 to 60.
        // The result is in zone units only while the panel stays anchored to the zone's centre.
        Vector2 min = mPanel->AnchoredPosition - Vector2::Scale(mPanel->Pivot, mPanel->SizeDelta);
        return {min, min + mPanel->SizeDelta};
    }
    Vector2 HandleCentre(const Engine::Handle<RectTransform>& handle) { return Centre(*handle); }

    RectTransform* mZone = nullptr;
    RectTransform* mPanel = nullptr;
    DraggablePanel* mDrag = nullptr;
};

} // namespace

TEST_F(DraggablePanelTest, SmallDragsAccumulateIntoWholeSteps) {
    EXPECT_EQ(mDrag->GridStep(), 20);
    Vector2 start = Centre(*mPanel);
    mInput.FingerDown(2, start);
    Frame();
    mInput.FingerMove(2, start + Vector2{18, 0}); // 9 units: under half a step
    Frame();
    EXPECT_EQ(mPanel->AnchoredPosition, (Vector2{0, 0}));
    EXPECT_FALSE(mDrag->IsDragging());
    // Offsets count from where the finger went down: 22 pixels are 11 units, over half of a
    // 20-unit step, so the panel moves one whole step.
    mInput.FingerMove(2, start + Vector2{22, 0}); // 2 more: 11 in all
    Frame();
    EXPECT_EQ(mPanel->AnchoredPosition, (Vector2{20, 0}));
    EXPECT_TRUE(mDrag->IsDragging());
    mInput.FingerUp(2, start + Vector2{22, 0});
    Frame();
    EXPECT_FALSE(mDrag->IsDragging());
}

TEST_F(DraggablePanelTest, StaysInsideItsParent) {
    // 1000 units right and down, far beyond the zone, whose edges lie 300 and 200 units from its
    // centre.
    Drag(Centre(*mPanel), {2000, -2000});
    Frame();
    auto [min, max] = Corners();
    EXPECT_EQ(max.x, 300);
    EXPECT_EQ(min.y, -200);
}

TEST_F(DraggablePanelTest, CornerHandleResizesAboutTheOppositeCorner) {
    auto [min0, max0] = Corners();
    // The top-left corner goes from (-60, 60) to (-100, 100), so each side grows from 120 to 160.
    Drag(HandleCentre(mDrag->_resizeTopLeft), {-80, 80}); // 40 units out on each axis
    Frame();
    auto [min1, max1] = Corners();
    EXPECT_EQ(max1.x, max0.x) << "the right edge stays";
    EXPECT_EQ(min1.y, min0.y) << "the bottom edge stays";
    EXPECT_EQ(mPanel->SizeDelta, (Vector2{160, 160}));

    Drag(HandleCentre(mDrag->_resizeBottomRight), {-1000, 1000});
    Frame();
    EXPECT_EQ(mPanel->SizeDelta, (Vector2{60, 60})) << "no smaller than the minimum";

    // The expected size is the zone's whole 600 x 400, although a left edge held at -100 leaves
    // only 400 units to the zone's right edge.
    Drag(HandleCentre(mDrag->_resizeBottomRight), {4000, -4000});
    Frame();
    EXPECT_EQ(mPanel->SizeDelta, (Vector2{600, 400})) << "no larger than the parent";
}

TEST_F(DraggablePanelTest, APanelLargerThanItsBoundsSitsAtTheirLowerLeft) {
    mPanel->SizeDelta = {800, 500};
    // Sets the size directly and ends a drag to make the panel fit itself again. The temporary
    // event lives until the end of this statement, so it is valid throughout the call.
    mDrag->OnEndDrag(*std::make_unique<Engine::PointerEventData>());
    Frame();
    auto [min, max] = Corners();
    EXPECT_EQ(min, (Vector2{-300, -200}));
}
