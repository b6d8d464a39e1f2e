/*
 * Sizes, refills and indexes the grid. Cell reads and writes go through CalculateIndex, which
 * tests the flat index against the number of stored cells, not each coordinate against its own
 * length.
 */
#include "framework/Flat3DIntArray.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Tandor {

Flat3DIntArray::Flat3DIntArray(int xLength, int yLength, int zLength)
    : _XLength(xLength), _YLength(yLength), _ZLength(zLength) {
    if (xLength < 0 || yLength < 0 || zLength < 0)
        throw std::out_of_range("grid lengths must not be negative");
    int64_t cells = static_cast<int64_t>(xLength) * yLength * zLength;
    if (cells > std::numeric_limits<int32_t>::max()) throw std::out_of_range("grid too large");
    _Data.assign(static_cast<size_t>(cells), 0);
}

// OnAfterDeserialize empties the grid before calling this, so a refusal there leaves lengths of 0
// and no cells.
bool Flat3DIntArray::Assign(int xLength, int yLength, int zLength, std::vector<int> data) {
    if (xLength < 0 || yLength < 0 || zLength < 0) return false;
    if (static_cast<int64_t>(data.size()) != static_cast<int64_t>(xLength) * yLength * zLength) return false;
    _XLength = xLength;
    _YLength = yLength;
    _ZLength = zLength;
    _Data = std::move(data);
    return true;
}

// With lengths 2, 3, 4, cell (1, 2, 3) is 3 + 4 * (2 + 3 * 1) = 23, the last of 24. (0, 0, 4)
// gives 4, which is cell (0, 1, 0).
size_t Flat3DIntArray::CalculateIndex(int x, int y, int z) const {
    // Wide enough that no coordinates can overflow into a valid-looking index.
    __int128 index = z + static_cast<__int128>(_ZLength) * (y + static_cast<__int128>(_YLength) * x);
    if (index < 0 || index >= static_cast<__int128>(_Data.size()))
        throw std::out_of_range("cell (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                std::to_string(z) + ") is outside the grid");
    return static_cast<size_t>(index);
}

} // namespace Tandor
