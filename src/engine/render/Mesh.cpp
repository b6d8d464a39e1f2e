/*
 * Uploads a mesh's CPU data to OpenGL when it is needed and draws it one sub-mesh at a time.
 * Changes to Data call MarkModified, and BindForDrawing compares versions to decide whether to
 * pack and upload again. It also fills the index ranges that DrawSubMesh reads and leaves the
 * vertex array bound, so it has to succeed before DrawSubMesh is called.
 */
#include "engine/render/Mesh.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"

namespace Engine {

namespace {

/// The one vertex layout every built-in shader reads; see Shader's fixed attribute slots.
struct PackedVertex {
    float Position[3];
    float Normal[3];
    uint32_t Color;
    float Uv0[2];
    float Uv1[2];
};
// 12 + 12 + 4 + 8 + 8 bytes: no padding, so the stride and offsets given to OpenGL match what the
// packing loop writes.
static_assert(sizeof(PackedVertex) == 44);

} // namespace

// The OpenGL side of a mesh, tied to the context generation it was created in.
struct Mesh::Gpu {
    uint32_t Generation = 0;
    uint32_t Version = 0;
    unsigned Vao = 0, Vbo = 0, Ibo = 0;
    size_t VertexCapacity = 0, IndexCapacity = 0;
    std::vector<std::pair<uint32_t, uint32_t>> Ranges; ///< First index and count per sub-mesh.
    std::vector<PackedVertex> Scratch;
    std::vector<uint32_t> IndexScratch;

    ~Gpu() {
        // After the context is gone its object names mean nothing, and in a new context the same
        // numbers may belong to other objects, so nothing is deleted.
        if (!GpuContext::Owns(Generation)) return;
        if (Vao) glDeleteVertexArrays(1, &Vao);
        if (Vbo) glDeleteBuffers(1, &Vbo);
        if (Ibo) glDeleteBuffers(1, &Ibo);
    }
};

Mesh::Mesh(MeshData data, std::string name) : Name(std::move(name)), Data(std::move(data)) {}
Mesh::Mesh() = default;
Mesh::~Mesh() = default;
// The GPU side is not copied: two meshes must not delete the same buffers, so the copy uploads its
// own on first use.
Mesh::Mesh(const Mesh& other) : Name(other.Name), Data(other.Data), mDynamic(other.mDynamic) {}
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        Name = other.Name;
        Data = other.Data;
        mDynamic = other.mDynamic;
        // This mesh keeps its own buffers, so it has to be marked for them to receive the new
        // data.
        MarkModified();
    }
    return *this;
}

void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes) {
    std::vector<MeshData::Instance> parts;
    parts.reserve(instances.size());
    for (const auto& instance : instances)
        parts.push_back({instance.Source ? &instance.Source->Data : nullptr, instance.Transform});
    Data = MeshData::Combine(parts, mergeSubMeshes);
    MarkModified();
}

bool Mesh::BindForDrawing() {
    if (!GpuContext::Alive() || Data.Positions.empty()) return false;
    // Buffers from an earlier context are dropped here and created anew below.
    if (mGpu && !GpuContext::Owns(mGpu->Generation)) mGpu.reset();
    if (!mGpu) {
        mGpu = std::make_unique<Gpu>();
        mGpu->Generation = GpuContext::Generation();
        glGenVertexArrays(1, &mGpu->Vao);
        glGenBuffers(1, &mGpu->Vbo);
        glGenBuffers(1, &mGpu->Ibo);
        glBindVertexArray(mGpu->Vao);
        glBindBuffer(GL_ARRAY_BUFFER, mGpu->Vbo);
        // The vertex array remembers this index buffer binding, so later calls need only bind the
        // array. It does not remember GL_ARRAY_BUFFER, which is why the upload binds that again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mGpu->Ibo);
        constexpr GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, Position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, Normal));
        glEnableVertexAttribArray(2);
        // GL_TRUE scales the four colour bytes from 0–255 to 0–1.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(PackedVertex, Color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, Uv0));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, Uv1));
    } else {
        glBindVertexArray(mGpu->Vao);
    }
    if (mGpu->Version == mVersion) return true;

    // Repack into the interleaved layout; attributes the mesh lacks get the shader's defaults.
    const MeshData& d = Data;
    size_t n = d.Positions.size();
    auto& vertices = mGpu->Scratch;
    vertices.resize(n);
    // An attribute counts only when it has one entry per vertex; a list of any other length is
    // treated as absent, which also keeps the loop from reading past its end.
    bool hasNormals = d.Normals.size() == n, hasColors = d.Colors.size() == n;
    bool hasUv0 = d.Uv0.size() == n, hasUv1 = d.Uv1.size() == n;
    for (size_t i = 0; i < n; ++i) {
        PackedVertex& v = vertices[i];
        v.Position[0] = d.Positions[i].x, v.Position[1] = d.Positions[i].y, v.Position[2] = d.Positions[i].z;
        Vector3 normal = hasNormals ? d.Normals[i] : Vector3::Up();
        v.Normal[0] = normal.x, v.Normal[1] = normal.y, v.Normal[2] = normal.z;
        v.Color = hasColors ? d.Colors[i].ToRGBA32() : 0xffffffffu;
        Vector2 uv0 = hasUv0 ? d.Uv0[i] : Vector2(), uv1 = hasUv1 ? d.Uv1[i] : Vector2();
        v.Uv0[0] = uv0.x, v.Uv0[1] = uv0.y, v.Uv1[0] = uv1.x, v.Uv1[1] = uv1.y;
    }
    auto& indices = mGpu->IndexScratch;
    indices.clear();
    mGpu->Ranges.clear();
    for (const SubMesh& sub : d.SubMeshes) {
        // Sub-meshes share one index buffer: with 36 and 12 indices the ranges are (0, 36) and
        // (36, 12).
        uint32_t first = uint32_t(indices.size());
        for (uint32_t index : sub.Indices)
            // An index past the vertices would read outside the buffer: draw vertex 0 instead.
            indices.push_back(index < n ? index : 0);
        mGpu->Ranges.emplace_back(first, uint32_t(sub.Indices.size()));
    }
    GLenum usage = mDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, mGpu->Vbo);
    // A dynamic mesh reuses its storage while the data fits: going from 100 vertices to 60
    // overwrites the start and keeps the capacity at 100. A static mesh allocates anew on each
    // change.
    if (n > mGpu->VertexCapacity || !mDynamic) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(PackedVertex)), vertices.data(), usage);
        mGpu->VertexCapacity = n;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(n * sizeof(PackedVertex)), vertices.data());
    }
    if (indices.size() > mGpu->IndexCapacity || !mDynamic) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), usage);
        mGpu->IndexCapacity = indices.size();
    } else if (!indices.empty()) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size() * 4), indices.data());
    }
    if (!mDynamic) {
        vertices = {};
        indices = {};
    }
    // Recorded only after the upload, so the early return above holds until the next change.
    mGpu->Version = mVersion;
    return true;
}

bool Mesh::DrawSubMesh(int subMesh, bool lines) {
    if (!mGpu || subMesh < 0 || subMesh >= int(mGpu->Ranges.size())) return false;
    auto [first, count] = mGpu->Ranges[subMesh];
    // An empty sub-mesh is valid and draws nothing; false is kept for a missing upload or a bad
    // index.
    if (count == 0) return true;
    // With an index buffer bound, the last argument is a byte offset: a first index of 36 becomes
    // 144.
    glDrawElements(lines ? GL_LINES : GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   (void*)(uintptr_t(first) * 4));
    return true;
}

} // namespace Engine
