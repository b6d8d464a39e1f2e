/// A dense 3D grid of ints in one flat array, z varying fastest, then y, then x. It is stored as
/// it is inside baked data, so its layout is part of that format.
#pragma once

#include "engine/core/fields/FieldTable.h"

#include <span>
#include <vector>

namespace Tandor {

class Flat3DIntArray {
public:
    Flat3DIntArray() = default;
    /// All cells 0. Throws std::out_of_range for a negative length or more than 2^31 - 1 cells.
    Flat3DIntArray(int xLength, int yLength, int zLength);

    int XLength() const { return _XLength; }
    int YLength() const { return _YLength; }
    int ZLength() const { return _ZLength; }

    /// Only the flat index is checked: a coordinate past its own axis but inside the array reads
    /// another cell. A flat index outside the array throws std::out_of_range.
    int Get(int x, int y, int z) const { return _Data[CalculateIndex(x, y, z)]; }
    void Set(int x, int y, int z, int value) { _Data[CalculateIndex(x, y, z)] = value; }

    std::span<const int> Data() const { return _Data; }
    /// Replaces lengths and cells together, as read back from stored data. False, changing
    /// nothing, when a length is negative or the cell count does not match.
    bool Assign(int xLength, int yLength, int zLength, std::vector<int> data);

    /// A stored grid whose cells do not match its lengths is emptied rather than trusted.
    void OnAfterDeserialize() {
        std::vector<int> data = std::move(_Data);
        int x = _XLength, y = _YLength, z = _ZLength;
        *this = Flat3DIntArray();
        Assign(x, y, z, std::move(data));
    }
    static void Describe(Engine::FieldTable<Flat3DIntArray>& fields) {
        fields.Add("_XLength", &Flat3DIntArray::_XLength);
        fields.Add("_YLength", &Flat3DIntArray::_YLength);
        fields.Add("_ZLength", &Flat3DIntArray::_ZLength);
        fields.Add("_Data", &Flat3DIntArray::_Data);
    }

private:
    size_t CalculateIndex(int x, int y, int z) const;

    int _XLength = 0;
    int _YLength = 0;
    int _ZLength = 0;
    std::vector<int> _Data; ///< XLength × YLength × ZLength cells.
};

} // namespace Tandor
