/*
 * Lays children out in equal cells, row by row. Grid turns the child count, the constraint and the
 * width into columns and rows, and both Measure and Arrange go through it, so the size asked for
 * matches the cells placed as long as the width stays the same. What the children themselves ask
 * for is not consulted.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void GridLayoutGroup::Grid(size_t count, float width, int& columns, int& rows) const {
    int n = static_cast<int>(count);
    int fixed = std::max(1, ConstraintCount);
    if (Constraint == Constraints::FixedColumnCount) {
        columns = fixed;
    } else if (Constraint == Constraints::FixedRowCount) {
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (n + fixed - 1) / fixed);
    } else {
        float inner = width - Padding.Left - Padding.Right;
        float step = CellSize.x + Spacing.x;
        // N columns have only N - 1 gaps, so one gap is added to the room before dividing: an
        // inner width of 430 with cells of 100 and gaps of 10 gives 440 / 110 = 4. The small
        // addend keeps rounding from losing a column that fits exactly.
        columns =
            step > 0 ? std::max(1, static_cast<int>(std::floor((inner + Spacing.x + 0.001f) / step))) : 1;
    }
    // Capping at the child count lets a single part-filled row be aligned by its real width; the
    // floor of 1 keeps the division below defined.
    columns = std::max(1, std::min(columns, std::max(1, n)));
    rows = n == 0 ? 0 : (n + columns - 1) / columns;
}

LayoutSizes GridLayoutGroup::Measure(UISystem&, RectTransform& self, int axis) {
    size_t count = Children(self).size();
    int columns = 1, rows = 0;
    // The width is needed for the height too, because in Flexible mode it decides how many rows
    // there are.
    Grid(count, self.Rect().Width, columns, rows);
    LayoutSizes sizes;
    if (axis == 0) {
        int minColumns = Constraint == Constraints::FixedColumnCount ? columns : 1;
        sizes.Min = Padding.Left + Padding.Right + CellSize.x * minColumns + Spacing.x * (minColumns - 1);
        sizes.Preferred = Padding.Left + Padding.Right + CellSize.x * columns + Spacing.x * (columns - 1);
    } else {
        sizes.Min = sizes.Preferred =
            Padding.Top + Padding.Bottom + CellSize.y * rows + Spacing.y * std::max(0, rows - 1);
    }
    return sizes;
}

void GridLayoutGroup::Arrange(UISystem&, RectTransform& self) {
    auto& children = Children(self);
    if (children.empty()) return;
    UIRect rect = self.Rect();
    int columns = 1, rows = 0;
    Grid(children.size(), rect.Width, columns, rows);
    float usedWidth = CellSize.x * columns + Spacing.x * (columns - 1);
    float usedHeight = CellSize.y * rows + Spacing.y * (rows - 1);
    // The block is aligned as a whole, so a short last row still starts at the left. If the block
    // is wider than the room, the spare width is negative and centre or right alignment moves it
    // out past the left padding.
    float left =
        Padding.Left + (rect.Width - Padding.Left - Padding.Right - usedWidth) * AlignmentFraction(0);
    float top =
        Padding.Top + (rect.Height - Padding.Top - Padding.Bottom - usedHeight) * (1 - AlignmentFraction(1));
    for (size_t i = 0; i < children.size(); ++i) {
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        PlaceChild(*children[i], left + column * (CellSize.x + Spacing.x),
                   top + row * (CellSize.y + Spacing.y), CellSize.x, CellSize.y);
    }
}

void DescribeEnum(EnumTable<GridLayoutGroup::Constraints>& values) {
    values.Add("Flexible", GridLayoutGroup::Constraints::Flexible);
    values.Add("FixedColumnCount", GridLayoutGroup::Constraints::FixedColumnCount);
    values.Add("FixedRowCount", GridLayoutGroup::Constraints::FixedRowCount);
}

void GridLayoutGroup::Describe(FieldTable<GridLayoutGroup>& fields) {
    fields.Base<LayoutGroup>();
    fields.Add("CellSize", &GridLayoutGroup::CellSize);
    fields.Add("Spacing", &GridLayoutGroup::Spacing);
    fields.Add("Constraint", &GridLayoutGroup::Constraint);
    fields.Add("ConstraintCount", &GridLayoutGroup::ConstraintCount);
}

} // namespace Engine
