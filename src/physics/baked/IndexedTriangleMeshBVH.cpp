/*
 * Builds, checks and packs a hierarchy of triangles whose leaves hold vertex indices in threes.
 * Loaded data is validated before packing, while the builder checks its index list before making
 * nodes. Packing then works out per-triangle values, laid out leaf by leaf, from `Vertices`, so
 * the vertices must be in place before `Pack` is called. The builder's overrides read positions
 * through a span that is set only during `Create`.
 */
#include "physics/baked/IndexedTriangleMeshBVH.h"

#include "engine/core/Log.h"
#include "engine/core/MeshData.h"

#include <fmt/format.h>

namespace Tandor {

using Engine::Vector3;

void IndexedTriangleMeshBVH::OnPacked() {
    mPackedTriangles.clear();
    mLeafFirstTriangle.clear();
    mPackedTriangles.reserve(PackedItems().size() / 3);
    mLeafFirstTriangle.reserve(PackedLeafCount());
    // An index out of range yields a default vector, so packing never reads past the vertices.
    auto corner = [&](int index) {
        return index >= 0 && static_cast<size_t>(index) < Vertices.size()
                   ? Vertices[static_cast<size_t>(index)]
                   : Vector3{};
    };
    for (size_t leaf = 0; leaf < PackedLeafCount(); ++leaf) {
        // Recorded before the leaf's triangles are added, so it is also the end of the previous
        // leaf. Leaves of 2 and 3 triangles start at 0 and 2.
        mLeafFirstTriangle.push_back(mPackedTriangles.size());
        const std::span<const int> items = PackedLeafItems(leaf);
        for (size_t i = 0; i + 2 < items.size(); i += 3) {
            const Vector3 a = corner(items[i]), b = corner(items[i + 1]), c = corner(items[i + 2]);
            PackedTriangle& t = mPackedTriangles.emplace_back();
            t.A = a;
            t.EdgeB = b - a;
            t.EdgeC = c - a;
            t.Normal = Vector3::Cross(b - a, c - a);
            // Both sides are squared, which avoids a square root.
            t.Degenerate = t.Normal.SqrMagnitude() <= Engine::kNormalizeEpsilon * Engine::kNormalizeEpsilon;
            t.Daa = Vector3::Dot(t.EdgeB, t.EdgeB);
            t.Dab = Vector3::Dot(t.EdgeB, t.EdgeC);
            t.Dbb = Vector3::Dot(t.EdgeC, t.EdgeC);
            // Equals the squared length of the normal, up to rounding. Edges (2,0,0) and (0,3,0)
            // give 4 * 9 - 0 = 36, and their normal (0,0,6) has squared length 36. It falls to
            // zero when the edges are parallel.
            t.Denominator = t.Daa * t.Dbb - t.Dab * t.Dab;
        }
    }
}

void IndexedTriangleMeshBVH::Describe(Engine::FieldTable<IndexedTriangleMeshBVH>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Nodes", &IndexedTriangleMeshBVH::Nodes);
    fields.Add("Vertices", &IndexedTriangleMeshBVH::Vertices);
}

void IndexedTriangleMeshBVH::OnAfterDeserialize() {
    std::string error;
    if (!Validate(error)) {
        Engine::Log::Error(fmt::format("triangle hierarchy '{}' refused: {}", Name, error));
        Nodes.clear();
        Vertices.clear();
    }
    Pack();
}

bool IndexedTriangleMeshBVH::Validate(std::string& error) const {
    if (!ValidateNodes(static_cast<long long>(Vertices.size()), error)) return false;
    // `ValidateNodes` is given the vertex count because the items are vertex indices; grouping in
    // threes has to be checked separately here.
    for (const Node& node : Nodes)
        if (node.Exists && node.Items.size() % 3 != 0) {
            error = "leaf does not hold whole triangles";
            return false;
        }
    return true;
}

std::unique_ptr<IndexedTriangleMeshBVH> IndexedTriangleMeshBVHBuilder::Create(const Engine::MeshData& mesh) {
    std::vector<int> triangles;
    for (const Engine::SubMesh& sub : mesh.SubMeshes)
        for (uint32_t index : sub.Indices)
            triangles.push_back(static_cast<int>(index));
    return Create(mesh.Positions, triangles);
}

std::unique_ptr<IndexedTriangleMeshBVH>
IndexedTriangleMeshBVHBuilder::Create(std::span<const Vector3> vertices, std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) {
        Engine::Log::Error("triangle list is not whole triangles");
        return nullptr;
    }
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Engine::Log::Error("triangle index out of range");
            return nullptr;
        }
    // Borrowed, not copied: the overrides need the positions while nodes are made, and the
    // hierarchy takes its own copy afterwards.
    mVertices = vertices;
    auto bvh = std::make_unique<IndexedTriangleMeshBVH>();
    bvh->Nodes = CreateBVHNodes(std::vector<int>(triangles.begin(), triangles.end()));
    bvh->Vertices.assign(vertices.begin(), vertices.end());
    bvh->Pack();
    mVertices = {};
    return bvh;
}

Engine::Bounds IndexedTriangleMeshBVHBuilder::CalculateItemsAABB(const std::vector<int>& items) {
    if (items.empty()) return {};
    Vector3 lo = mVertices[static_cast<size_t>(items[0])], hi = lo;
    for (int index : items) {
        lo = Vector3::Min(lo, mVertices[static_cast<size_t>(index)]);
        hi = Vector3::Max(hi, mVertices[static_cast<size_t>(index)]);
    }
    return Engine::Bounds::FromMinMax(lo, hi);
}

void IndexedTriangleMeshBVHBuilder::PartitionItems(const std::vector<int>& items, const Plane& plane,
                                                   std::array<std::vector<int>, NodeSplitCount>& out) {
    // Steps by three so that a triangle's indices stay together and in winding order on whichever
    // side its centroid falls.
    for (size_t i = 0; i + 2 < items.size(); i += 3) {
        Vector3 a = mVertices[static_cast<size_t>(items[i])],
                b = mVertices[static_cast<size_t>(items[i + 1])],
                c = mVertices[static_cast<size_t>(items[i + 2])];
        float area = Vector3::Cross(b - a, c - a).Magnitude() * 0.5f;
        // Written as a negated comparison so that a NaN area is dropped too. Legs of 0.1 and 0.1
        // give an area of 0.005, which is also dropped.
        if (!(area > MinTriangleArea)) continue;
        auto& list = out[plane.CalculatePointSide((a + b + c) / 3.0f) == Plane::Side::Front ? 0 : 1];
        list.insert(list.end(), {items[i], items[i + 1], items[i + 2]});
    }
}

} // namespace Tandor
