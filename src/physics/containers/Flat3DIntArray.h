/// A dense 3D grid of ints in one flat array (z fastest, then y, then x); baked magnetic fields
/// store their closest-triangle lookup in one.
#pragma once

#include "engine/core/fields/FieldTable.h"

#include <stdexcept>
#include <vector>

namespace Tandor {

class Flat3DIntArray {
public:
    Flat3DIntArray() = default;
    Flat3DIntArray(int xLength, int yLength, int zLength)
        : _XLength(xLength), _YLength(yLength), _ZLength(zLength),
          _Data(static_cast<size_t>(xLength > 0 && yLength > 0 && zLength > 0 ? xLength * yLength * zLength
                                                                              : 0)) {}

    int XLength() const { return _XLength; }
    int YLength() const { return _YLength; }
    int ZLength() const { return _ZLength; }
    const std::vector<int>& Data() const { return _Data; }

    /// Only the flat index is checked: a coordinate past its own axis reads a neighbouring cell.
    int Get(int x, int y, int z) const { return _Data.at(CheckedIndex(x, y, z)); }
    void Set(int x, int y, int z, int value) { _Data.at(CheckedIndex(x, y, z)) = value; }

    /// Rebuilds the grid from stored parts; false (and nothing changed) when the data length does
    /// not match the lengths.
    bool Assign(int xLength, int yLength, int zLength, std::vector<int> data) {
        if (xLength < 0 || yLength < 0 || zLength < 0) return false;
        if (data.size() !=
            static_cast<size_t>(xLength) * static_cast<size_t>(yLength) * static_cast<size_t>(zLength))
            return false;
        _XLength = xLength;
        _YLength = yLength;
        _ZLength = zLength;
        _Data = std::move(data);
        return true;
    }

    /// A stored grid whose data does not match its lengths is emptied.
    void OnAfterDeserialize() {
        if (_XLength < 0 || _YLength < 0 || _ZLength < 0 ||
            _Data.size() !=
                static_cast<size_t>(_XLength) * static_cast<size_t>(_YLength) * static_cast<size_t>(_ZLength))
            *this = Flat3DIntArray();
    }
    static void Describe(Engine::FieldTable<Flat3DIntArray>& fields) {
        fields.Add("_XLength", &Flat3DIntArray::_XLength);
        fields.Add("_YLength", &Flat3DIntArray::_YLength);
        fields.Add("_ZLength", &Flat3DIntArray::_ZLength);
        fields.Add("_Data", &Flat3DIntArray::_Data);
    }

private:
    size_t CheckedIndex(int x, int y, int z) const {
        long long index = z + static_cast<long long>(_ZLength) * (y + static_cast<long long>(_YLength) * x);
        if (index < 0) throw std::out_of_range("Flat3DIntArray index");
        return static_cast<size_t>(index);
    }

    int _XLength = 0;
    int _YLength = 0;
    int _ZLength = 0;
    std::vector<int> _Data;
};

} // namespace Tandor
