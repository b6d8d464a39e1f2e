/*
 * Gives a renderer its material, property override, mesh and bounds. Edits through GetMaterial go
 * to a clone of the first material, which stays private until SetSharedMaterial puts another in
 * its place.
 */
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/MeshFilter.h"

namespace Engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (SharedMaterials.empty())
        SharedMaterials.push_back(std::move(material));
    else
        SharedMaterials.front() = std::move(material);
    // The slot now holds the caller's material, so the next GetMaterial has to clone again.
    mOwnsMaterial = false;
}

Material* MeshRenderer::GetMaterial() {
    if (SharedMaterials.empty() || !SharedMaterials.front()) return nullptr;
    if (!mOwnsMaterial) {
        SharedMaterials.front() = SharedMaterials.front()->Clone();
        mOwnsMaterial = true;
    }
    return SharedMaterials.front().get();
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    mBlock = block;
    mHasBlock = !block.IsEmpty();
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    // The caller's block may still carry older values, so it is cleared when there is no override.
    if (mHasBlock)
        block = mBlock;
    else
        block.Clear();
}

Mesh* MeshRenderer::GetMeshForDrawing() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh.get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = GetMeshForDrawing();
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    if (!mesh) return Bounds(m.GetPosition(), Vector3::Zero());
    return mesh->Bounds().Transformed(m);
}

} // namespace Engine
