/// A uniform grid of square cells over the XZ plane, centred on the origin: a flat alternative to
/// the hierarchy with the same query interface. An item is listed in every cell its box covers;
/// boxes beyond the grid land in the edge cells.
#pragma once

#include "physics/spatial/ISpatialPartition.h"

#include <cmath>
#include <vector>

namespace Tandor {

template <typename T>
class BoundingVolumeGrid : public ISpatialPartition<T> {
public:
    struct GridCell {
        std::vector<T> Items;
    };

    ~BoundingVolumeGrid() override = default;

    void Build(std::span<const T> items, int gridSizeXZ, float cellSizeXZ) {
        m_CellSizeXZ = cellSizeXZ;
        m_CellSizeXZInv = cellSizeXZ != 0.0f ? 1.0f / cellSizeXZ : 0.0f;
        m_CellCountXZ = gridSizeXZ > 0 ? gridSizeXZ : 0;
        // Whole cells either side of the origin; an odd count puts the extra cell on the + side.
        const int cellsBelowOrigin = m_CellCountXZ / 2;
        m_OffsetXZ = static_cast<float>(cellsBelowOrigin) * cellSizeXZ;
        m_Cells.assign(static_cast<size_t>(m_CellCountXZ) * static_cast<size_t>(m_CellCountXZ), GridCell{});
        if (m_CellCountXZ == 0) return;
        for (const T& item : items) {
            Engine::Bounds box = CalculateAABB(item);
            ForCells(box, [&](GridCell& cell) {
                cell.Items.push_back(item);
                return false;
            });
        }
    }

    /// Truncates toward zero, as the grid's cells are addressed.
    int WorldToCell(float world) const {
        return Engine::Mathf::ToInt(static_cast<double>((m_OffsetXZ + world) * m_CellSizeXZInv));
    }
    int ClampToGridWithWarning(int cell) const { return Engine::Mathf::Clamp(cell, 0, m_CellCountXZ - 1); }

    int FindOverlapping(const Engine::Bounds& aabb, SpatialPartitionCallback<T> callback) override {
        if (!callback) return 0;
        return ForCells(aabb, [&](GridCell& cell) {
            return !cell.Items.empty() && callback(std::span<const T>(cell.Items));
        });
    }

    /// Items of every covered cell, x outer and z inner; an item spanning cells comes once per cell.
    void FindOverlapping(const Engine::Bounds& aabb, std::span<T> intersectingItems,
                         int& intersectingItemCount) override {
        const int capacity = static_cast<int>(intersectingItems.size());
        ForCells(aabb, [&](GridCell& cell) {
            for (const T& item : cell.Items) {
                if (intersectingItemCount >= capacity) return true;
                intersectingItems[static_cast<size_t>(intersectingItemCount++)] = item;
            }
            return false;
        });
    }

    int CellCountXZ() const { return m_CellCountXZ; }
    float CellSizeXZ() const { return m_CellSizeXZ; }
    const GridCell& Cell(int x, int z) const { return m_Cells[static_cast<size_t>(x * m_CellCountXZ + z)]; }

protected:
    virtual Engine::Bounds CalculateAABB(const T& item) = 0;

private:
    // Visits the clamped cell rectangle of a box, x outer and z inner; returns the cells visited.
    template <typename F>
    int ForCells(const Engine::Bounds& box, F&& visit) {
        if (m_CellCountXZ == 0) return 0;
        Engine::Vector3 lo = box.Min(), hi = box.Max();
        int x0 = ClampToGridWithWarning(WorldToCell(lo.x)), x1 = ClampToGridWithWarning(WorldToCell(hi.x));
        int z0 = ClampToGridWithWarning(WorldToCell(lo.z)), z1 = ClampToGridWithWarning(WorldToCell(hi.z));
        int visited = 0;
        for (int x = x0; x <= x1; ++x) {
            const size_t row = static_cast<size_t>(x) * static_cast<size_t>(m_CellCountXZ);
            for (int z = z0; z <= z1; ++z) {
                ++visited;
                if (visit(m_Cells[row + static_cast<size_t>(z)])) return visited;
            }
        }
        return visited;
    }

    int m_CellCountXZ = 0;
    float m_CellSizeXZ = 0;
    float m_CellSizeXZInv = 0;
    float m_OffsetXZ = 0;
    std::vector<GridCell> m_Cells; ///< [x × count + z].
};

} // namespace Tandor
