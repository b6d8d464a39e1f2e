/*
 * Shows many rows through a small pool of cells: mChildren[i] stands for row mFirstCellIndex + i,
 * while mCellSize holds an extent for every row, shown or not. Load builds the pool,
 * SetDataProvider sizes the rows and fills the first cells, and ShowCellsInView moves cells from
 * one end to the other as the content scrolls. LateUpdate measures the pooled cells and, when the
 * sum of the rows changes, resizes the content and lays the cells out again. The order of
 * mChildren must therefore follow the order of the rows.
 */
#include "screens/widgets/RecyclingScrollRect.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/widgets/IRecyclingScrollRectDataProvider.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

float RecyclingScrollRect::Extent(const Engine::RectTransform& rect) const {
    return Axis() == 1 ? rect.SizeDelta.y : rect.SizeDelta.x;
}

const Engine::RectTransform* RecyclingScrollRect::ViewportRect() const {
    return Viewport ? &Viewport.Get() : GetComponent<Engine::RectTransform>();
}

float RecyclingScrollRect::ViewportExtent() const {
    const Engine::RectTransform* viewport = ViewportRect();
    if (!viewport) return 0;
    return Axis() == 1 ? viewport->Rect().Height : viewport->Rect().Width;
}

int RecyclingScrollRect::RowCount() const {
    return mDataProvider ? std::max(0, mDataProvider->CellCount()) : 0;
}

void RecyclingScrollRect::Load() {
    if (mLoaded) return;
    // These early returns leave mLoaded false, so a later call can try again; once it is set, the
    // cells and the listener can't be added twice.
    if (!ViewportRect() || !Content || !_cellPrefab) return;
    auto* prefab = _cellPrefab->GetComponent<Engine::RectTransform>();
    int axis = Axis();
    if (!prefab || axis < 0) return;
    mPrefabCellDimensions = prefab->SizeDelta;
    float templateExtent = axis == 1 ? mPrefabCellDimensions.y : mPrefabCellDimensions.x;
    if (templateExtent <= 0) return;
    // A viewport of 500 and a template of 120 need 5 cells (4.17 rounded up); a border of 1 adds
    // one at each end, making 7.
    int count = int(std::ceil(ViewportExtent() / templateExtent)) + 2 * _borderCells;
    if (count <= 0) return;

    Engine::RectTransform& content = Content.Get();
    // Pinning the content by its leading edge makes position 0 the start of the list and lets it
    // grow away from there.
    if (axis == 1) {
        content.AnchorMin.y = content.AnchorMax.y = 1;
        content.Pivot = {content.Pivot.x, 1};
    } else {
        content.AnchorMin.x = content.AnchorMax.x = 0;
        content.Pivot = {0, content.Pivot.y};
    }
    for (int i = 0; i < count; ++i)
        AddCell();
    LayoutCells();
    float position = axis == 1 ? content.AnchoredPosition.y : content.AnchoredPosition.x;
    // Counts at the template's size: vertically, a position of 250 with cells of 120 gives 2, and
    // a border of 1 makes row 1 the first.
    mFirstCellIndex = std::max(0, int(std::fabs(std::floor(position / templateExtent))) - _borderCells);
    ValueChanged.Add(*this, [this](Engine::Vector2) { ShowCellsInView(); });
    mLoaded = true;
}

Engine::RectTransform* RecyclingScrollRect::AddCell() {
    Engine::SceneObject& copy = Engine::Instantiate(*_cellPrefab, &Content->GetSceneObject());
    copy.SetActive(true);
    auto* rect = copy.GetComponent<Engine::RectTransform>();
    // Cells hang from their leading edge, so that a growing cell pushes the ones after it.
    if (Axis() == 1)
        rect->Pivot.y = 1;
    else
        rect->Pivot.x = 0;
    mChildren.push_back(rect);
    return rect;
}

void RecyclingScrollRect::GrowPool() {
    // A pool made before the first layout saw no viewport: it grows once the viewport has a size.
    const int axis = Axis();
    const float templateExtent = axis == 1 ? mPrefabCellDimensions.y : mPrefabCellDimensions.x;
    if (templateExtent <= 0 || !_cellPrefab || !Content) return;
    const int needed = int(std::ceil(ViewportExtent() / templateExtent)) + 2 * _borderCells;
    const int rows = RowCount();
    // The pool only grows; when the viewport shrinks the extra cells stay.
    while (int(mChildren.size()) < needed) {
        Engine::RectTransform* cell = AddCell();
        // AddCell has already lengthened mChildren, hence the -1: with first row 4 and 6 cells
        // now, the new cell takes row 9.
        const int row = mFirstCellIndex + int(mChildren.size()) - 1;
        cell->GetSceneObject().SetActive(row < rows);
        if (row < rows) Fill(*cell, row);
    }
}

void RecyclingScrollRect::LayoutCells() {
    int axis = Axis();
    float offset = 0;
    // The first cell starts after all the rows before it: with first row 2 and rows of 100 and 140
    // ahead, that is 240, or -240 vertically, where down is negative.
    for (int row = 0; row < mFirstCellIndex && size_t(row) < mCellSize.size(); ++row)
        offset += mCellSize[size_t(row)];
    if (axis == 1) offset = -offset;
    for (Engine::RectTransform* cell : mChildren) {
        if (axis == 1) {
            cell->AnchorMin.y = cell->AnchorMax.y = 1;
            cell->AnchoredPosition = {cell->AnchoredPosition.x, offset};
            // Uses the cell's present size rather than the one in mCellSize, so neighbouring cells
            // meet even before the new size is recorded.
            offset -= cell->SizeDelta.y;
        } else {
            cell->AnchorMin.x = cell->AnchorMax.x = 0;
            cell->AnchoredPosition = {offset, cell->AnchoredPosition.y};
            offset += cell->SizeDelta.x;
        }
    }
}

// Finds the first row whose far edge lies beyond the scroll position, then steps back by the
// border. Scrolling on raises y but lowers x, hence the two signs. Vertically, with rows of 100,
// position 250 and a border of 1, row 2 is the first to pass and the result is 1.
int RecyclingScrollRect::GetCellIndexAtContentPosition() const {
    if (!Content) return 0;
    int axis = Axis();
    float position = axis == 1 ? Content->AnchoredPosition.y : Content->AnchoredPosition.x;
    float total = 0;
    int rows = int(mCellSize.size());
    for (int row = 0; row < rows; ++row) {
        bool past;
        if (axis == 1) {
            total += mCellSize[size_t(row)];
            past = total > position;
        } else {
            total -= mCellSize[size_t(row)];
            past = total < position;
        }
        // The upper limit keeps the whole pool on real rows: 20 rows and 7 cells never start later
        // than row 13. With fewer rows than cells it is 0.
        if (past) return std::clamp(row - _borderCells, 0, std::max(rows - int(mChildren.size()), 0));
    }
    return 0;
}

void RecyclingScrollRect::Fill(Engine::RectTransform& cell, int row) {
    if (mDataProvider && row >= 0 && row < RowCount()) mDataProvider->CellChanged(cell, row);
}

void RecyclingScrollRect::SetDataProvider(IRecyclingScrollRectDataProvider* dataProvider) {
    mDataProvider = dataProvider;
    // Null only unbinds: the cells keep what they show, and recycling and measuring stop until a
    // provider is set again.
    if (!mDataProvider) return;
    if (!mLoaded) Load();
    int rows = RowCount();
    float templateExtent = Axis() == 1 ? mPrefabCellDimensions.y : mPrefabCellDimensions.x;
    // Rows that no cell has shown stand at the template's extent until LateUpdate measures them.
    mCellSize.assign(size_t(rows), templateExtent);
    for (int row = 0; row < rows && size_t(row) < mChildren.size(); ++row)
        mCellSize[size_t(row)] = Extent(*mChildren[size_t(row)]);
    // Back to the start before filling, so that a list bound while scrolled down fills each cell
    // once with its first rows rather than with the old position's rows and then again.
    if (Content && Axis() >= 0) {
        Engine::Vector2 start = Content->AnchoredPosition;
        start[Axis()] = 0;
        Content->AnchoredPosition = start;
    }
    // Depends on both the row sizes and the position set above, so it has to come after them.
    mFirstCellIndex = GetCellIndexAtContentPosition();
    for (size_t i = 0; i < mChildren.size(); ++i) {
        bool used = int(i) < rows;
        mChildren[i]->GetSceneObject().SetActive(used);
        if (used) Fill(*mChildren[i], mFirstCellIndex + int(i));
    }
    // Left for x and top for y, which is the start of the list on either axis.
    SetNormalizedPosition({0, 1});
    ShowCellsInView();
}

void RecyclingScrollRect::RefreshVisibleCells() {
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->GetSceneObject().ActiveSelf()) Fill(*mChildren[i], mFirstCellIndex + int(i));
}

void RecyclingScrollRect::ShowCellsInView() {
    if (!mDataProvider || mChildren.empty()) return;
    int first = GetCellIndexAtContentPosition();
    int pool = int(mChildren.size());
    while (mFirstCellIndex < first) {
        Engine::RectTransform* cell = mChildren.front();
        mChildren.erase(mChildren.begin());
        mChildren.push_back(cell);
        cell->GetSceneObject().SetAsLastSibling();
        // The row is taken before the index moves: with first row 3 and 7 cells, the cell that
        // showed row 3 now shows row 10.
        Fill(*cell, mFirstCellIndex + pool);
        ++mFirstCellIndex;
    }
    while (first < mFirstCellIndex) {
        Engine::RectTransform* cell = mChildren.back();
        mChildren.pop_back();
        mChildren.insert(mChildren.begin(), cell);
        cell->GetSceneObject().SetAsFirstSibling();
        // Here the index moves first, because the cell brought to the front shows the new first
        // row.
        --mFirstCellIndex;
        Fill(*cell, mFirstCellIndex);
    }
    // Runs even when no cell changed ends, since LateUpdate also comes here after a change of
    // size.
    LayoutCells();
}

float RecyclingScrollRect::GetChildNormalizedPosition(int childIndex) const {
    int rows = RowCount();
    if (Axis() < 0 || rows <= 1) return 0;
    // Goes by row number and ignores sizes: row 5 of 11 gives 0.5. The test above keeps the
    // divisor from being zero.
    return std::clamp(float(childIndex) / float(rows - 1), 0.0f, 1.0f);
}

float RecyclingScrollRect::GetRowInViewNormalizedPosition(int row) const {
    const int axis = Axis();
    const float start = axis == 1 ? 1.0f : 0.0f;
    if (axis < 0 || row < 0 || size_t(row) >= mCellSize.size()) return start;
    float before = 0, total = 0;
    for (size_t i = 0; i < mCellSize.size(); ++i) {
        if (i < size_t(row)) before += mCellSize[i];
        total += mCellSize[i];
    }
    const float view = ViewportExtent();
    const float room = total - view;
    if (room <= 0) return start;
    // How far the list has moved past its start when the row's middle is in the viewport's.
    const float moved = std::clamp(before + mCellSize[size_t(row)] / 2 - view / 2, 0.0f, room);
    // Ten rows of 100 in a view of 400 leave room for 600. Row 5 has 500 before it, so moved is
    // 500 + 50 - 200 = 350, giving about 0.58 horizontally and 0.42 vertically, where 1 is the
    // top.
    return axis == 1 ? 1 - moved / room : moved / room;
}

void RecyclingScrollRect::LateUpdate() {
    int axis = Axis();
    // Growing comes before measuring, so that the rows of new cells are measured in the same
    // frame.
    if (mLoaded && mComponentEnabled && mDataProvider && Content && axis >= 0) GrowPool();
    if (mComponentEnabled && mDataProvider && Content && axis >= 0) {
        for (size_t i = 0; i < mChildren.size(); ++i) {
            size_t row = size_t(mFirstCellIndex) + i;
            // Cells past the last row have no entry to write to.
            if (row < mCellSize.size()) mCellSize[row] = Extent(*mChildren[i]);
        }
        float total = 0;
        for (float size : mCellSize)
            total += size;
        Engine::RectTransform& content = Content.Get();
        if (total != content.SizeDelta[axis]) {
            content.SizeDelta[axis] = total;
            ShowCellsInView();
        }
    }
    // The base class runs last, so it works with the content size set above.
    ScrollRect::LateUpdate();
}

void RecyclingScrollRect::Describe(Engine::FieldTable<RecyclingScrollRect>& fields) {
    fields.Base<Engine::ScrollRect>();
    fields.Add("BorderCells", &RecyclingScrollRect::_borderCells);
    fields.Add("CellPrefab", &RecyclingScrollRect::_cellPrefab);
}

} // namespace Tandor
