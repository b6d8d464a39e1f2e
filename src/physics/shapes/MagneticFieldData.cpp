/*
 * Stores the baked grid and answers nearest-surface queries from it in local space. Both queries
 * go through CellTriangle, which turns a point into a cell and the cell into a checked offset in
 * the triangle list; three indices from there lead to the vertices. Loaded data is checked as a
 * whole by Validate, while Initialise stores what it is given, so CellTriangle tests its offset
 * and indices on each query.
 */
#include "physics/shapes/MagneticFieldData.h"

#include "physics/geometry/Plane.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Tandor {

using Engine::Vector3;

// The lookup's entries must be offsets into this triangle list, and its lengths must match the
// bounds divided by the cell size.
void MagneticFieldData::Initialise(const Engine::Bounds& bounds, float gridSquareSize,
                                   std::vector<int> triangles, std::vector<Vector3> vertices,
                                   Flat3DIntArray closestPointLookUp) {
    _LocalBounds = bounds;
    _GridSquareSize = gridSquareSize;
    _Triangles = std::move(triangles);
    _Vertices = std::move(vertices);
    _ClosestTriangleLookUp = std::move(closestPointLookUp);
}

bool MagneticFieldData::CellTriangle(Vector3 point, int& t) const {
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!(_GridSquareSize > 0)) return false;
    // With a low corner at -32 and 16-unit cells, x = 5 gives (5 + 32) / 16 = 2.31, which is cell
    // 2.
    Vector3 cell = (point - _LocalBounds.Min()) / _GridSquareSize;
    int x = Engine::Mathf::ToInt(cell.x), y = Engine::Mathf::ToInt(cell.y), z = Engine::Mathf::ToInt(cell.z);
    // Tested on the floats, because a value such as -0.5 would become cell 0 if the conversion
    // cuts off the fraction.
    if (cell.x < 0 || cell.y < 0 || cell.z < 0) return false;
    if (x >= _ClosestTriangleLookUp.XLength() || y >= _ClosestTriangleLookUp.YLength() ||
        z >= _ClosestTriangleLookUp.ZLength())
        return false;
    t = _ClosestTriangleLookUp.Get(x, y, z);
    // A cell without a triangle holds -1. The size is made signed before the subtraction, so an
    // empty list gives -3 and refuses every offset instead of wrapping to a huge limit.
    if (t < 0 || t > static_cast<int>(_Triangles.size()) - 3) return false;
    for (size_t k = 0; k < 3; ++k) {
        int index = _Triangles[static_cast<size_t>(t) + k];
        if (index < 0 || static_cast<size_t>(index) >= _Vertices.size()) return false;
    }
    return true;
}

bool MagneticFieldData::FindClosestTriangle(Vector3 point, Vector3& v1, Vector3& v2, Vector3& v3) const {
    v1 = v2 = v3 = {};
    // The point must pass the box as well as the grid; FindClosestPoint relies on the grid alone.
    if (!_LocalBounds.Contains(point)) return false;
    int t = 0;
    if (!CellTriangle(point, t)) return false;
    v1 = _Vertices[static_cast<size_t>(_Triangles[static_cast<size_t>(t)])];
    v2 = _Vertices[static_cast<size_t>(_Triangles[static_cast<size_t>(t) + 1])];
    v3 = _Vertices[static_cast<size_t>(_Triangles[static_cast<size_t>(t) + 2])];
    return true;
}

bool MagneticFieldData::FindClosestPoint(Vector3 point, Vector3& closestPoint) const {
    closestPoint = {};
    int t = 0;
    if (!CellTriangle(point, t)) return false;
    // The three corners only define a plane, so the projected point is not limited to the
    // triangle.
    Plane plane = Plane::FromTriangle(_Vertices[static_cast<size_t>(_Triangles[static_cast<size_t>(t)])],
                                      _Vertices[static_cast<size_t>(_Triangles[static_cast<size_t>(t) + 1])],
                                      _Vertices[static_cast<size_t>(_Triangles[static_cast<size_t>(t) + 2])]);
    closestPoint = plane.CalculateClosestPoint(point);
    return true;
}

void MagneticFieldData::Describe(Engine::FieldTable<MagneticFieldData>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("_LocalBounds", &MagneticFieldData::_LocalBounds);
    fields.Add("_GridSquareSize", &MagneticFieldData::_GridSquareSize);
    fields.Add("_Triangles", &MagneticFieldData::_Triangles);
    fields.Add("_Vertices", &MagneticFieldData::_Vertices);
    fields.Add("_ClosestTriangleLookUp", &MagneticFieldData::_ClosestTriangleLookUp);
}

void MagneticFieldData::OnAfterDeserialize() {
    std::string error;
    if (!Validate(error)) {
        Engine::Log::Error(fmt::format("magnetic field data '{}' refused: {}", Name, error));
        // Bounds and cell size stay, so the field still reports its box, but with no triangles
        // left CellTriangle accepts no offset and both queries return false.
        _Triangles.clear();
        _Vertices.clear();
        _ClosestTriangleLookUp = Flat3DIntArray();
    }
}

bool MagneticFieldData::Validate(std::string& error) const {
    if (_Triangles.size() % 3 != 0) {
        error = "triangle list is not whole triangles";
        return false;
    }
    for (int index : _Triangles)
        if (index < 0 || static_cast<size_t>(index) >= _Vertices.size()) {
            error = fmt::format("triangle index {} out of range", index);
            return false;
        }
    // Entries are offsets of a triangle's first index: with 6 indices the highest allowed is 3.
    // The value -1 is valid and is what the builder stores when the mesh has no triangles.
    for (int t : _ClosestTriangleLookUp.Data())
        if (t < -1 || t > static_cast<int>(_Triangles.size()) - 3) {
            error = fmt::format("lookup names triangle {} out of range", t);
            return false;
        }
    return true;
}

} // namespace Tandor
