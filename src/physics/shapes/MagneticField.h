/// A zone of magnetic track that pulls a car towards the track's surface, using baked data that
/// names the nearest surface triangle for each cell of its volume.
#pragma once

#include "physics/shapes/CollisionShape.h"
#include "physics/shapes/MagneticFieldData.h"

#include <memory>

namespace Engine {
class MeshData;
}

namespace Tandor {

class MagneticField : public CollisionShape {
public:
    /// How far the pull reaches, in world units.
    static constexpr float FieldDistance = 3;

    Engine::Handle<MagneticFieldData> Data;
    float FieldStrengthScale = 1;

    Kinds Kind() const override { return Kinds::MagneticField; }
    /// The data's bounds; an empty box at the origin without data.
    Engine::Bounds LocalBounds() const override;
    Engine::Bounds CalculateWorldBounds() const override;
    /// World corners of the triangle nearest a world point; false (zero corners) without one.
    bool FindClosestTriangle(Engine::Vector3 point, Engine::Vector3& v1, Engine::Vector3& v2,
                             Engine::Vector3& v3) const;
    bool FindClosestPoint(Engine::Vector3 point, Engine::Vector3& closestPoint) const;
    /// Tool drawing: a red line from each cell centre to its closest point when nearer than `distance`.
    void DrawWithGizmos(float distance) const;

    static void Describe(Engine::FieldTable<MagneticField>& fields) {
        fields.Base<CollisionShape>();
        fields.Add("Data", &MagneticField::Data);
        fields.Add("FieldStrengthScale", &MagneticField::FieldStrengthScale);
    }

protected:
    void OnDrawGizmosSelected() override;
};

/// Bakes the field data of a magnetic surface mesh: bounds grown 10 units along the triangle
/// normals and rounded up to whole 16-unit cells, then the nearest triangle (by centroid) per cell.
class MagneticFieldBuilder {
public:
    static constexpr float GridSquareSize = 16;

    static std::unique_ptr<MagneticFieldData> Create(const Engine::MeshData& mesh);
    static Engine::Bounds CalculateFieldBounds(const Engine::MeshData& mesh, float distance);
    /// Per cell of the bounds, the nearest triangle by centroid to the cell centre.
    static Flat3DIntArray
    CreateMagneticFieldClosestTriangleLookup(const Engine::Bounds& bounds, const std::vector<int>& triangles,
                                             const std::vector<Engine::Vector3>& vertices);
    /// Offset in the triangle list of the triangle whose centroid is nearest; -1 without triangles.
    static int FindClosestTriangleMidPointOnMesh(const std::vector<int>& triangles,
                                                 const std::vector<Engine::Vector3>& vertices,
                                                 Engine::Vector3 point);
};

} // namespace Tandor
