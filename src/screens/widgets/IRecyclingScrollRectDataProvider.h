/// The rows behind a recycling scroll view: how many there are, and how to show one in a cell.
#pragma once

namespace Engine {
class RectTransform;
}

namespace Tandor {

class IRecyclingScrollRectDataProvider {
public:
    virtual ~IRecyclingScrollRectDataProvider() = default;
    virtual int CellCount() const = 0;
    /// Fill the cell with row `cellIndex`; the cell may change its own size.
    virtual void CellChanged(Engine::RectTransform& cellTransform, int cellIndex) = 0;
};

} // namespace Tandor
