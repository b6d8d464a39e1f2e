#include "screens/widgets/RecyclingScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "screens/widgets/IRecyclingScrollRectDataProvider.h"
#include "screens/widgets/WidgetTypes.h"

#include <map>

using namespace Tandor;
using Engine::RectTransform;
using Engine::SceneObject;

namespace {

/// Rows that remember which cell showed which row, in the order they were asked.
struct Rows : IRecyclingScrollRectDataProvider {
    int Count = 0;
    std::vector<int> Filled;
    std::map<RectTransform*, int> Shown;
    int CellCount() const override { return Count; }
    void CellChanged(RectTransform& cell, int index) override {
        Filled.push_back(index);
        Shown[&cell] = index;
    }
};

/// A 400 x 300 list of 100-unit rows: three on screen and one beyond each end.
class RecyclingScrollRectTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterWidgetTypes();
        SceneObject& canvas = MakeCanvas();
        RectTransform& view = Box(canvas, "List", 100, 100, 400, 300);
        mContent = &Box(view.GetSceneObject(), "Content", 0, 0, 400, 0, false);
        RectTransform& prefab = Box(canvas, "Row", 0, 0, 400, 100);
        prefab.GetSceneObject().SetActive(false);
        mList = &view.GetSceneObject().AddComponent<RecyclingScrollRect>();
        mList->Content = mContent;
        mList->_cellPrefab = &prefab.GetSceneObject();
        mList->Elasticity = 0;
        Frame();
    }
    /// The content moved so that `y` units of the list have scrolled out at the top.
    void ScrollTo(float y) {
        mList->SetNormalizedPosition(1, 1 - y / (mContent->SizeDelta.y - 300));
        Frame();
    }

    RectTransform* mContent = nullptr;
    RecyclingScrollRect* mList = nullptr;
};

} // namespace

TEST_F(RecyclingScrollRectTest, AShortListLeavesSpareCellsOff) {
    Rows rows;
    rows.Count = 3;
    mList->SetDataProvider(&rows);
    Frame();
    ASSERT_EQ(mList->Children().size(), 5u);
    int active = 0;
    for (RectTransform* cell : mList->Children())
        active += cell->GetSceneObject().ActiveSelf();
    EXPECT_EQ(active, 3);
    EXPECT_EQ(rows.Filled, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mContent->SizeDelta.y, 300);
}

TEST_F(RecyclingScrollRectTest, AFastScrollRecyclesOneCellPerRowPassed) {
    Rows rows;
    rows.Count = 50;
    mList->SetDataProvider(&rows);
    Frame();
    EXPECT_EQ(mContent->SizeDelta.y, 5000);
    rows.Filled.clear();

    ScrollTo(450); // row 4 at the top; the pool starts a border row earlier
    EXPECT_EQ(mList->FirstCellIndex(), 3);
    EXPECT_EQ(rows.Filled, (std::vector<int>{5, 6, 7}));
    for (size_t i = 0; i < mList->Children().size(); ++i) {
        RectTransform* cell = mList->Children()[i];
        EXPECT_EQ(rows.Shown[cell], 3 + int(i));
        EXPECT_EQ(cell->AnchoredPosition.y, -100.0f * float(3 + i));
    }

    rows.Filled.clear();
    ScrollTo(0);
    EXPECT_EQ(rows.Filled, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(mList->Children().size(), 5u) << "no cell is ever made while scrolling";
}

TEST_F(RecyclingScrollRectTest, AGrowingRowPushesTheNextOnesInTheSameFrame) {
    Rows rows;
    rows.Count = 10;
    mList->SetDataProvider(&rows);
    Frame();
    mList->Children()[1]->SizeDelta.y = 250; // row 1 shows its details
    Frame();
    EXPECT_EQ(mContent->SizeDelta.y, 1150);
    EXPECT_EQ(mList->Children()[2]->AnchoredPosition.y, -350);
}

TEST_F(RecyclingScrollRectTest, ANewProviderStartsAtTheTop) {
    Rows first;
    first.Count = 50;
    mList->SetDataProvider(&first);
    Frame();
    ScrollTo(2000);
    Rows second;
    second.Count = 40;
    mList->SetDataProvider(&second);
    Frame();
    EXPECT_EQ(mList->FirstCellIndex(), 0);
    EXPECT_EQ(mContent->AnchoredPosition.y, 0);
    EXPECT_EQ(second.Filled, (std::vector<int>{0, 1, 2, 3, 4})) << "each cell filled once, from the top";
}

TEST_F(RecyclingScrollRectTest, ARowIsBroughtWhollyIntoViewAndCentredWhereTheEndsAllow) {
    Rows rows;
    rows.Count = 10;
    mList->SetDataProvider(&rows);
    Frame();
    mList->Children()[1]->SizeDelta.y = 250; // row 1 open: 1150 units, 850 of them out of view
    Frame();
    const std::pair<int, float> cases[] = {
        {0, 1},                             // pinned to the top
        {9, 0},                             // the last row sits on the bottom edge, not below it
        {5, 1 - (650 + 50 - 150) / 850.0f}, // centred, past the open row
        {-1, 1},                            // no such row
        {10, 1},
    };
    for (auto [row, expected] : cases) {
        EXPECT_FLOAT_EQ(mList->GetRowInViewNormalizedPosition(row), expected) << row;
        if (row >= 0 && row < 10) {
            mList->SetNormalizedPosition(1, expected);
            Frame();
            const float top = mContent->AnchoredPosition.y; // units scrolled out at the top
            const float rowTop = row == 0 ? 0 : 100.0f * float(row) + 150;
            EXPECT_GE(rowTop, top - 0.01f) << row;
            EXPECT_LE(rowTop + 100, top + 300 + 0.01f) << row;
        }
    }

    Rows few;
    few.Count = 2; // everything fits: nothing to scroll
    mList->SetDataProvider(&few);
    Frame();
    EXPECT_EQ(mList->GetRowInViewNormalizedPosition(1), 1);
}
