/// Places children in cells of one size, filling rows left to right from the top.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraints { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize{100, 100}; ///< Canvas units.
    Vector2 Spacing{0, 0};      ///< Canvas units.
    Constraints Constraint = Constraints::Flexible;
    int ConstraintCount = 2; ///< Columns or rows, at least 1.

    void Arrange(UISystem& system, RectTransform& self) override;
    LayoutSizes Measure(UISystem& system, RectTransform& self, int axis) override;

    static void Describe(FieldTable<GridLayoutGroup>& fields);
    friend void DescribeEnum(EnumTable<Constraints>& values);

private:
    /// Columns and rows for `count` children in a rectangle `width` wide.
    void Grid(size_t count, float width, int& columns, int& rows) const;
};

} // namespace Engine
