#include "physics/baked/IndexedTriangleMeshBVH.h"

#include "engine/core/Log.h"
#include "engine/core/MeshData.h"

#include <fmt/format.h>

namespace Tandor {

using Engine::Vector3;

void IndexedTriangleMeshBVH::OnPacked() {
    mPackedCorners.clear();
    mPackedCorners.reserve(PackedItems().size());
    for (int index : PackedItems())
        mPackedCorners.push_back(index >= 0 && static_cast<size_t>(index) < Vertices.size()
                                     ? Vertices[static_cast<size_t>(index)]
                                     : Vector3{});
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
    for (size_t i = 0; i + 2 < items.size(); i += 3) {
        Vector3 a = mVertices[static_cast<size_t>(items[i])],
                b = mVertices[static_cast<size_t>(items[i + 1])],
                c = mVertices[static_cast<size_t>(items[i + 2])];
        float area = Vector3::Cross(b - a, c - a).Magnitude() * 0.5f;
        if (!(area > MinTriangleArea)) continue;
        auto& list = out[plane.CalculatePointSide((a + b + c) / 3.0f) == Plane::Side::Front ? 0 : 1];
        list.insert(list.end(), {items[i], items[i + 1], items[i + 2]});
    }
}

} // namespace Tandor
