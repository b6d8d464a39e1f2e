/// A drawable mesh: a MeshData with sub-meshes, uploaded to the GPU when first drawn and again
/// after each change. Everything but drawing works without a GL context.
#pragma once

#include "engine/core/MeshData.h"

#include <memory>
#include <span>
#include <string>

namespace Engine {

class Mesh {
public:
    std::string Name;
    MeshData Data;

    Mesh();
    explicit Mesh(MeshData data, std::string name = {});
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    /// Call after editing Data so the next draw uploads it again.
    void MarkModified() { ++mVersion; }
    /// A mesh rewritten often (particles, skid marks, trails) keeps its GPU buffers and streams.
    void MarkDynamic() { mDynamic = true; }
    bool IsDynamic() const { return mDynamic; }
    uint32_t Version() const { return mVersion; }

    const Engine::Bounds& Bounds() const { return Data.Bounds; }
    void RecalculateBounds() {
        Data.RecalculateBounds();
        MarkModified();
    }
    int SubMeshCount() const { return int(Data.SubMeshes.size()); }

    /// One instance of a combine: a mesh placed by a matrix.
    struct CombineInstance {
        const Mesh* Source = nullptr; ///< Skipped when none.
        Matrix4x4 Transform;
    };
    /// Replaces this mesh with the given ones placed by their matrices: all in sub-mesh 0 when
    /// merging, else each instance's sub-meshes after the previous instance's.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true);

    /// Binds the vertex array, uploading first when needed; false without a context or when empty.
    bool BindForDrawing();
    /// Issues the draw of one sub-mesh (after BindForDrawing); false for an index out of range.
    bool DrawSubMesh(int subMesh, bool lines = false);

private:
    struct Gpu;
    std::unique_ptr<Gpu> mGpu;
    uint32_t mVersion = 1;
    bool mDynamic = false;
};

} // namespace Engine
