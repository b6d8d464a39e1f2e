/*
 * Queries a magnetic zone at run time and bakes the data those queries use. A query takes a world
 * point into local space, lets the field data look up the cell's triangle, and brings the answer
 * back to world space. The builder works in mesh space: it grows the bounds, cuts them into cells
 * and stores for each cell an offset into one merged triangle list. Bounds, cell size, triangle
 * list and lookup must therefore come from the same bake.
 */
#include "physics/shapes/MagneticField.h"

#include "physics/geometry/Plane.h"
#include "physics/tools/DebugDraw.h"

#include "engine/core/MeshData.h"

#include <limits>

namespace Tandor {

using Engine::Vector3;

Engine::Bounds MagneticField::LocalBounds() const {
    return Data ? Data->LocalBounds() : Engine::Bounds{};
}

Engine::Bounds MagneticField::CalculateWorldBounds() const {
    return ShapeTransform::Transform(GetTransform().LocalToWorldMatrix(), LocalBounds());
}

bool MagneticField::FindClosestTriangle(Vector3 point, Vector3& v1, Vector3& v2, Vector3& v3) const {
    v1 = v2 = v3 = {};
    if (!Data) return false;
    const auto& t = GetTransform();
    // The baked data knows only local space, so the point goes in through the inverse transform;
    // the corners are left at zero when the lookup fails.
    if (!Data->FindClosestTriangle(t.InverseTransformPoint(point), v1, v2, v3)) return false;
    v1 = t.TransformPoint(v1);
    v2 = t.TransformPoint(v2);
    v3 = t.TransformPoint(v3);
    return true;
}

bool MagneticField::FindClosestPoint(Vector3 point, Vector3& closestPoint) const {
    closestPoint = {};
    if (!Data) return false;
    const auto& t = GetTransform();
    // The result lies on the plane of the cell's triangle and may fall outside the triangle's
    // edges.
    if (!Data->FindClosestPoint(t.InverseTransformPoint(point), closestPoint)) return false;
    closestPoint = t.TransformPoint(closestPoint);
    return true;
}

void MagneticField::DrawWithGizmos(float distance) const {
    if (!Data || !DebugDraw::Enabled()) return;
    const Engine::Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    const auto& lookup = Data->ClosestTriangleLookUp();
    const float cell = Data->GridSquareSize();
    const Vector3 lo = Data->LocalBounds().Min();
    for (int x = 0; x < lookup.XLength(); ++x)
        for (int y = 0; y < lookup.YLength(); ++y)
            for (int z = 0; z < lookup.ZLength(); ++z) {
                // Must match the cell centres used in the bake, so that the query lands in cell x,
                // y, z.
                Vector3 centre = lo + Vector3((x + 0.5f) * cell, (y + 0.5f) * cell, (z + 0.5f) * cell);
                Vector3 closest;
                // The distance is compared in local units, before the object's scale is applied.
                if (Data->FindClosestPoint(centre, closest) && Vector3::Distance(centre, closest) < distance)
                    DebugDraw::Line(m.MultiplyPoint3x4(centre), m.MultiplyPoint3x4(closest),
                                    Engine::Color::Red());
            }
}

void MagneticField::OnDrawGizmosSelected() {
    CollisionShape::OnDrawGizmosSelected();
    // With a strength scale of 1 this shows lines shorter than 1 * 3 * 4 = 12 units.
    DrawWithGizmos(FieldStrengthScale * FieldDistance * 4);
}

Engine::Bounds MagneticFieldBuilder::CalculateFieldBounds(const Engine::MeshData& mesh, float distance) {
    if (mesh.Positions.empty()) return {};
    Vector3 lo = mesh.Positions[0], hi = lo;
    // Starts from all positions, including those no triangle uses.
    for (Vector3 p : mesh.Positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    for (const Engine::SubMesh& sub : mesh.SubMeshes)
        for (size_t i = 0; i + 2 < sub.Indices.size(); i += 3) {
            // A triangle with an index past the positions is skipped whole. Create applies the
            // same test, so bounds and triangle list cover the same triangles.
            if (sub.Indices[i] >= mesh.Positions.size() || sub.Indices[i + 1] >= mesh.Positions.size() ||
                sub.Indices[i + 2] >= mesh.Positions.size())
                continue;
            Vector3 a = mesh.Positions[sub.Indices[i]], b = mesh.Positions[sub.Indices[i + 1]],
                    c = mesh.Positions[sub.Indices[i + 2]];
            // The box grows only to the side the normal points to, which the winding decides. A
            // flat mesh at y = 0 facing up, with distance 10, spans y 0 to 10 here.
            Vector3 n = Plane::FromTriangle(a, b, c).Normal;
            for (Vector3 corner : {a, b, c}) {
                lo = Vector3::Min(lo, corner + n * distance);
                hi = Vector3::Max(hi, corner + n * distance);
            }
        }
    // Rounding up keeps the centre, so the added space is split between both sides. A height of 10
    // becomes ceil(10 / 16) * 16 = 16, and the span 0 to 10 becomes -3 to 13.
    Engine::Bounds box = Engine::Bounds::FromMinMax(lo, hi);
    Vector3 size = box.Size();
    for (int i = 0; i < 3; ++i)
        size[i] = std::ceil(size[i] / GridSquareSize) * GridSquareSize;
    return Engine::Bounds(box.center, size);
}

int MagneticFieldBuilder::FindClosestTriangleMidPointOnMesh(const std::vector<int>& triangles,
                                                            const std::vector<Vector3>& vertices,
                                                            Vector3 point) {
    int best = -1;
    float bestSqr = std::numeric_limits<float>::infinity();
    // Tests every triangle and returns the offset of its first index, so the second triangle is 3,
    // not 1. The strict comparison lets the earlier triangle win a tie. Indices are used unchecked
    // and must be valid for the vertices.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        Vector3 centroid =
            (vertices[static_cast<size_t>(triangles[t])] + vertices[static_cast<size_t>(triangles[t + 1])] +
             vertices[static_cast<size_t>(triangles[t + 2])]) /
            3.0f;
        float sqr = (centroid - point).SqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = static_cast<int>(t);
        }
    }
    return best;
}

std::unique_ptr<MagneticFieldData> MagneticFieldBuilder::Create(const Engine::MeshData& mesh) {
    // The submeshes are merged into one list. Their indices need no shift because they all refer
    // to the same positions.
    std::vector<int> triangles;
    for (const Engine::SubMesh& sub : mesh.SubMeshes)
        for (size_t i = 0; i + 2 < sub.Indices.size(); i += 3) {
            if (sub.Indices[i] >= mesh.Positions.size() || sub.Indices[i + 1] >= mesh.Positions.size() ||
                sub.Indices[i + 2] >= mesh.Positions.size())
                continue;
            for (size_t k = 0; k < 3; ++k)
                triangles.push_back(static_cast<int>(sub.Indices[i + k]));
        }
    const Engine::Bounds bounds = CalculateFieldBounds(mesh, 10);
    // The lookup has to be built before the triangle list is moved into the data. Its entries are
    // offsets into that list, so the order of the list must not change afterwards.
    Flat3DIntArray lookup = CreateMagneticFieldClosestTriangleLookup(bounds, triangles, mesh.Positions);
    auto data = std::make_unique<MagneticFieldData>();
    data->Initialise(bounds, GridSquareSize, std::move(triangles), mesh.Positions, std::move(lookup));
    return data;
}

Flat3DIntArray MagneticFieldBuilder::CreateMagneticFieldClosestTriangleLookup(
    const Engine::Bounds& bounds, const std::vector<int>& triangles, const std::vector<Vector3>& vertices) {
    const Vector3 size = bounds.Size();
    // Bounds from CalculateFieldBounds are already whole cells, so rounding just absorbs float
    // error; cutting 3.9999 down to 3 would lose a layer of cells.
    const int nx = Engine::Mathf::RoundToInt(size.x / GridSquareSize);
    const int ny = Engine::Mathf::RoundToInt(size.y / GridSquareSize);
    const int nz = Engine::Mathf::RoundToInt(size.z / GridSquareSize);
    Flat3DIntArray lookup(nx, ny, nz);
    const Vector3 lo = bounds.Min();
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k) {
                // The half steps to the middle of the cell: cell 0 is sampled 8 units from the low
                // corner, cell 1 at 24. Each cell searches the whole triangle list, so the cost is
                // cells times triangles.
                Vector3 centre = lo + Vector3((i + 0.5f) * GridSquareSize, (j + 0.5f) * GridSquareSize,
                                              (k + 0.5f) * GridSquareSize);
                lookup.Set(i, j, k, FindClosestTriangleMidPointOnMesh(triangles, vertices, centre));
            }
    return lookup;
}

} // namespace Tandor
