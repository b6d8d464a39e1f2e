/// A grid that sizes its cells to fill its own rectangle: square for any count of children, or
/// with a fixed number of rows or columns.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Tandor {

class FlexibleGrid : public Engine::LayoutGroup {
public:
    enum class FitType { Uniform, Width, Height, FixedRows, FixedColumns };

    FitType _fitType = FitType::Uniform;
    int _rows = 1, _columns = 1;
    Engine::Vector2 _cellSize{100, 100}; ///< Canvas units; computed along the axes that fit.
    Engine::Vector2 _spacing;            ///< Canvas units.

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    Engine::Vector2 CellSize() const { return _cellSize; }

    void Arrange(Engine::UISystem& system, Engine::RectTransform& self) override;
    /// Asks for no more than it has: the grid fills whatever it is given.
    Engine::LayoutSizes Measure(Engine::UISystem& system, Engine::RectTransform& self, int axis) override;

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    static void Describe(Engine::FieldTable<FlexibleGrid>& fields);

private:
    bool mFitX = false, mFitY = false;
};

void DescribeEnum(Engine::EnumTable<FlexibleGrid::FitType>& values);

} // namespace Tandor
