/// A scroll view for long lists that keeps only enough cells to cover its viewport and a border,
/// and moves a cell that leaves one end to the other to show another row. Cells may differ in
/// size; those on screen are measured every frame, so a row that grows pushes the rows after it.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "framework/ui/UIView.h"

#include <span>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tandor {

class IRecyclingScrollRectDataProvider;

class RecyclingScrollRect : public Engine::ScrollRect,
                            public Vantle::IUIViewComponent,
                            public Vantle::IUIPreloadViewComponent {
public:
    int _borderCells = 1; ///< Cells kept beyond each end of the viewport.
    Engine::Handle<Engine::SceneObject> _cellPrefab;

    /// Builds the pool; the owning view runs it when it loads.
    void Load() override;
    bool Loaded() const { return mLoaded; }
    /// Measures the rows, fills the cells and scrolls back to the start.
    void SetDataProvider(IRecyclingScrollRectDataProvider* dataProvider);
    /// Refills every cell that shows a row, after the data behind the rows changed.
    void RefreshVisibleCells();
    /// 0 to 1: where a row sits in the list.
    float GetChildNormalizedPosition(int childIndex) const;
    /// The normalized position along the scroll that brings a row wholly into view, centred where
    /// the list's ends allow; rows not yet measured count at the template's size. The start of
    /// the list (1 when vertical, 0 when horizontal) when everything fits or there is no such row.
    float GetRowInViewNormalizedPosition(int row) const;
    std::span<Engine::RectTransform* const> Children() const { return mChildren; }
    int FirstCellIndex() const { return mFirstCellIndex; }

    bool ComponentEnabled() const override { return mComponentEnabled; }
    void EnableComponent() override { mComponentEnabled = true; }
    void DisableComponent() override { mComponentEnabled = false; }

    static void Describe(Engine::FieldTable<RecyclingScrollRect>& fields);

protected:
    void LateUpdate() override;

private:
    /// 1 along y when vertical, 0 along x when horizontal, -1 with neither.
    int Axis() const { return Vertical ? 1 : Horizontal ? 0 : -1; }
    float Extent(const Engine::RectTransform& rect) const;
    const Engine::RectTransform* ViewportRect() const;
    /// The viewport's extent along the scroll; 0 without a viewport.
    float ViewportExtent() const;
    int RowCount() const;
    void LayoutCells();
    int GetCellIndexAtContentPosition() const;
    void ShowCellsInView();
    void Fill(Engine::RectTransform& cell, int row);
    Engine::RectTransform* AddCell();
    void GrowPool();

    int mFirstCellIndex = 0;
    IRecyclingScrollRectDataProvider* mDataProvider = nullptr;
    Engine::Vector2 mPrefabCellDimensions;
    std::vector<Engine::RectTransform*> mChildren; ///< In display order.
    std::vector<float> mCellSize;                  ///< Canvas units along the scroll, one per row.
    bool mLoaded = false;
    bool mComponentEnabled = true;
};

} // namespace Tandor
