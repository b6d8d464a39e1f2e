/// Baked data of a magnetic field: a grid over the field's volume that names, per cell, the
/// nearest triangle of the magnetic surface. All in the field's local space.
#pragma once

#include "framework/Flat3DIntArray.h"

#include "engine/core/Math.h"
#include "engine/scene/Asset.h"

#include <string>
#include <vector>

namespace Tandor {

class MagneticFieldData : public Engine::Asset {
public:
    MagneticFieldData() = default;

    void Initialise(const Engine::Bounds& bounds, float gridSquareSize, std::vector<int> triangles,
                    std::vector<Engine::Vector3> vertices, Flat3DIntArray closestPointLookUp);

    const Engine::Bounds& LocalBounds() const { return _LocalBounds; }
    float GridSquareSize() const { return _GridSquareSize; }
    const std::vector<int>& Triangles() const { return _Triangles; }
    const std::vector<Engine::Vector3>& Vertices() const { return _Vertices; }
    const Flat3DIntArray& ClosestTriangleLookUp() const { return _ClosestTriangleLookUp; }

    /// The nearest triangle of the cell holding a local point; false (zero corners) outside the
    /// grid or for a cell without one.
    bool FindClosestTriangle(Engine::Vector3 point, Engine::Vector3& v1, Engine::Vector3& v2,
                             Engine::Vector3& v3) const;
    /// The closest point on the plane of the cell's triangle, without the bounds test.
    bool FindClosestPoint(Engine::Vector3 point, Engine::Vector3& closestPoint) const;

    /// Checked once on load: whole triangles, indices in range, a lookup that fits the bounds.
    bool Validate(std::string& error) const;
    /// After loading: data that fails `Validate` is logged and dropped.
    void OnAfterDeserialize();

    static void Describe(Engine::FieldTable<MagneticFieldData>& fields);

private:
    bool CellTriangle(Engine::Vector3 point, int& t) const;

    Engine::Bounds _LocalBounds;
    float _GridSquareSize = 16;
    std::vector<int> _Triangles;
    std::vector<Engine::Vector3> _Vertices;
    Flat3DIntArray _ClosestTriangleLookUp;
};

} // namespace Tandor
