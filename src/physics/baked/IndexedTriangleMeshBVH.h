/// Baked triangle hierarchy of a ground mesh: leaves hold vertex indices, three per triangle, in
/// the mesh's winding order; positions are in the shape's local space.
#pragma once

#include "physics/spatial/BVHBuilder.h"

#include "engine/scene/Asset.h"

#include <optional>

namespace Engine {
class MeshData;
}

namespace Tandor {

class IndexedTriangleMeshBVH : public Engine::Asset, public BoundingVolumeHierarchy<int> {
public:
    IndexedTriangleMeshBVH() = default;

    std::vector<Engine::Vector3> Vertices;

    /// Checked once when baked data is loaded: node layout, whole triangles, indices in range.
    bool Validate(std::string& error) const;
    /// After loading: data that fails `Validate` is logged and dropped, so its shape finds nothing.
    void OnAfterDeserialize();

    static void Describe(Engine::FieldTable<IndexedTriangleMeshBVH>& fields);

    /// A leaf's triangle with what a segment test needs of it alone, worked out once when the
    /// hierarchy is packed: its first corner, its edges from there, its normal (not normalised)
    /// and the edges' dot products, each computed as the test would compute it.
    struct PackedTriangle {
        Engine::Vector3 A, EdgeB, EdgeC, Normal;
        float Daa = 0, Dab = 0, Dbb = 0, Denominator = 0;
        /// The normal is too short to normalise (a sliver or a point): no segment crosses it.
        bool Degenerate = false;
    };

    /// The triangles of every packed leaf, leaf after leaf, whole triangles only.
    const std::vector<PackedTriangle>& PackedTriangles() const { return mPackedTriangles; }
    /// Where a packed leaf's triangles start in `PackedTriangles`.
    size_t LeafFirstTriangle(int leaf) const { return mLeafFirstTriangle[static_cast<size_t>(leaf)]; }

protected:
    void OnPacked() override;

private:
    std::vector<PackedTriangle> mPackedTriangles;
    std::vector<size_t> mLeafFirstTriangle;
};

class IndexedTriangleMeshBVHBuilder : public BVHBuilder<int> {
public:
    /// Triangles of every sub-mesh, in sub-mesh order.
    std::unique_ptr<IndexedTriangleMeshBVH> Create(const Engine::MeshData& mesh);
    /// The same from plain arrays; nothing when an index is out of range or the list is not whole
    /// triangles.
    std::unique_ptr<IndexedTriangleMeshBVH> Create(std::span<const Engine::Vector3> vertices,
                                                   std::span<const int> triangles);

    /// Triangles of at most this area drop out at the first split that reaches them.
    static constexpr float MinTriangleArea = 0.01f;

protected:
    Engine::Bounds CalculateItemsAABB(const std::vector<int>& items) override;
    void PartitionItems(const std::vector<int>& items, const Plane& partitionPlane,
                        std::array<std::vector<int>, NodeSplitCount>& partitionedItems) override;

private:
    std::span<const Engine::Vector3> mVertices;
};

} // namespace Tandor
