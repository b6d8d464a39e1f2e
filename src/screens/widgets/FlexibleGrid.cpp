/*
 * Works out row and column counts from the number of children, sizes the cells from the rectangle
 * and places the children row by row. Arrange writes its results back to _rows, _columns and
 * _cellSize, so the getters report the latest arrangement.
 */
#include "screens/widgets/FlexibleGrid.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutSizes.h"

#include <cmath>

namespace Tandor {

Engine::LayoutSizes FlexibleGrid::Measure(Engine::UISystem&, Engine::RectTransform& self, int axis) {
    float size = CurrentSize(self, axis);
    return {size, size, 0};
}

void FlexibleGrid::Arrange(Engine::UISystem&, Engine::RectTransform& self) {
    auto& children = Children(self);
    int count = int(children.size());
    if (_fitType == FitType::Uniform || _fitType == FitType::Width || _fitType == FitType::Height) {
        mFitX = mFitY = true;
        // The smallest square that holds all children: 5 give ceil(2.24) = 3, so 3 by 3. Uniform
        // keeps that, while below Width cuts the rows to 2 and Height cuts the columns to 2.
        _rows = _columns = int(std::ceil(std::sqrt(double(count))));
    }
    // A zero count would divide by zero below; one row or column is the least a grid has.
    if (_rows < 1) _rows = 1;
    if (_columns < 1) _columns = 1;
    // With 3 columns, 7 children need ceil(7 / 3) = 3 rows. Dividing as double keeps the part row
    // that integer division would drop, and max leaves one row for an empty grid.
    if (_fitType == FitType::Width || _fitType == FitType::FixedColumns)
        _rows = std::max(1, int(std::ceil(double(count) / _columns)));
    if (_fitType == FitType::Height || _fitType == FitType::FixedRows)
        _columns = std::max(1, int(std::ceil(double(count) / _rows)));

    const Engine::UIRect& rect = self.Rect();
    float columns = float(_columns), rows = float(_rows);
    if (mFitX)
        _cellSize.x = rect.Width / columns - 2 * _spacing.x / columns - Padding.Left / columns -
                      Padding.Right / columns;
    if (mFitY)
        _cellSize.y = rect.Height / rows - 2 * _spacing.y / rows - Padding.Top / rows - Padding.Bottom / rows;

    for (int i = 0; i < count; ++i) {
        // Children fill a row before the next one starts: with 3 columns, child 4 lands in column
        // 1 of row 1.
        int column = i % _columns, row = i / _columns;
        PlaceChild(*children[size_t(i)], column * (_spacing.x + _cellSize.x) + Padding.Left,
                   row * (_spacing.y + _cellSize.y) + Padding.Top, _cellSize.x, _cellSize.y);
    }
}

void DescribeEnum(Engine::EnumTable<FlexibleGrid::FitType>& values) {
    values.Add("Uniform", FlexibleGrid::FitType::Uniform);
    values.Add("Width", FlexibleGrid::FitType::Width);
    values.Add("Height", FlexibleGrid::FitType::Height);
    values.Add("FixedRows", FlexibleGrid::FitType::FixedRows);
    values.Add("FixedColumns", FlexibleGrid::FitType::FixedColumns);
}

void FlexibleGrid::Describe(Engine::FieldTable<FlexibleGrid>& fields) {
    fields.Base<Engine::LayoutGroup>();
    fields.Add("FitType", &FlexibleGrid::_fitType);
    fields.Add("Rows", &FlexibleGrid::_rows);
    fields.Add("Columns", &FlexibleGrid::_columns);
    fields.Add("CellSize", &FlexibleGrid::_cellSize);
    fields.Add("Spacing", &FlexibleGrid::_spacing);
}

} // namespace Tandor
