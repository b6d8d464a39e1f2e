/// A mesh held in plain arrays on the CPU: what builders write, bakers read and the renderer uploads.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// One draw's worth of triangles; each three indices name one triangle's vertices in order.
struct SubMesh {
    std::vector<uint32_t> Indices;

    int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
};

/// Vertex attributes are parallel arrays. Every attribute other than `Positions` is either empty
/// (the mesh lacks it) or exactly as long as `Positions`. A triangle's front face is the side of
/// cross(b - a, c - a).
class MeshData {
public:
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals; ///< Unit length.
    std::vector<Color> Colors;
    std::vector<Vector2> Uv0;
    std::vector<Vector2> Uv1;
    std::vector<SubMesh> SubMeshes;
    /// The box around `Positions` as of the last RecalculateBounds (Append and Combine refresh it).
    Engine::Bounds Bounds;

    int VertexCount() const { return static_cast<int>(Positions.size()); }
    int TriangleCount() const;
    bool Empty() const { return Positions.empty(); }
    void Clear() { *this = MeshData{}; }

    /// Adds a vertex and returns its index. Attributes the mesh already carries get the given value
    /// (or their default when none is given); attributes it lacks are started for this vertex only
    /// when a value is given, filling earlier vertices with defaults.
    uint32_t AddVertex(Vector3 position, std::optional<Vector3> normal = {}, std::optional<Vector2> uv0 = {},
                       std::optional<Color> color = {}, std::optional<Vector2> uv1 = {});
    /// Adds a triangle to a sub-mesh, creating sub-meshes up to it. Throws std::out_of_range on a
    /// vertex index past the end or a negative sub-mesh.
    void AddTriangle(int subMesh, uint32_t a, uint32_t b, uint32_t c);
    /// Gives every present-but-empty attribute array its default for each vertex, so that all
    /// arrays of the mesh have the same length. Defaults: normal +y, white, uv (0, 0).
    void FillMissing(bool normals, bool colors, bool uv0, bool uv1);

    /// Smooth vertex normals: each vertex takes the area-weighted sum of the face normals of the
    /// triangles that use it. Vertices no triangle uses (or only degenerate ones) get +y.
    /// Triangles with an index out of range are skipped and logged.
    void RecalculateNormals();
    void RecalculateBounds();

    /// Appends another mesh moved by `transform`: its sub-mesh k joins this mesh's sub-mesh
    /// `firstSubMesh + k`. Normals follow the inverse transpose, and a mirroring transform reverses
    /// the winding so that front faces stay front. Attributes that only one side has are filled
    /// with defaults on the other. Triangles of `other` that refer past its vertices are skipped
    /// and logged.
    void Append(const MeshData& other, const Matrix4x4& transform = Matrix4x4::Identity(),
                int firstSubMesh = 0);
    /// As Append, with all of the other mesh's triangles going into one sub-mesh.
    void AppendMerged(const MeshData& other, const Matrix4x4& transform, int subMesh);

    struct Instance {
        const MeshData* Mesh = nullptr; ///< Skipped when null.
        Matrix4x4 Transform;
    };
    /// Combines meshes into one. Merged: every triangle in sub-mesh 0. Otherwise each instance's
    /// sub-meshes follow the previous instance's.
    static MeshData Combine(std::span<const Instance> instances, bool mergeSubMeshes);

    /// Empty when the mesh is consistent; otherwise a description of the first fault found
    /// (attribute length, index out of range, a sub-mesh whose index count is not a multiple of 3).
    std::string Validate() const;

private:
    void AppendInto(const MeshData& other, const Matrix4x4& transform, int firstSubMesh, bool merged);
};

} // namespace Engine
