/// Draws its object's MeshFilter mesh with one material per sub-mesh, lit by the scene or by its
/// own property block, reflecting the probe it is anchored to.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/components/ActiveList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace Engine {

class Camera;
class Mesh;
class ReflectionProbe;

/// Components on a renderer's object that want to know when a camera is about to draw it.
class IRenderNotified {
public:
    virtual ~IRenderNotified() = default;
    virtual void OnWillRenderObject(Camera& camera) = 0;
};

class MeshRenderer : public Component {
public:
    enum class ShadowCastingModes { Off, On };
    enum class ReflectionProbeUsages { Off, BlendProbes, Simple };

    /// One per sub-mesh; sub-meshes past the end use the last material.
    std::vector<std::shared_ptr<Material>> SharedMaterials;
    ShadowCastingModes ShadowCastingMode = ShadowCastingModes::On;
    bool ReceiveShadows = true;
    ReflectionProbeUsages ReflectionProbeUsage = ReflectionProbeUsages::BlendProbes;
    /// Where the renderer looks up its reflection probe; its bounds' centre when none.
    Handle<Transform> ProbeAnchor;

    std::shared_ptr<Material> SharedMaterial() const {
        return SharedMaterials.empty() ? nullptr : SharedMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The renderer's own copy of its first material, made on first use, so changes do not reach
    /// other renderers.
    Material* GetMaterial();

    /// Copies the block in; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Copies the current override out (an empty block when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return mHasBlock; }
    const MaterialPropertyBlock* PropertyBlock() const { return mHasBlock ? &mBlock : nullptr; }

    /// The world box of its mesh; a zero box at its position without a mesh. Needs no GL.
    Bounds WorldBounds() const;
    Mesh* GetMeshForDrawing() const;
    /// True when any camera drew it in the last rendered frame.
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }
    /// Set by its level-of-detail group for the camera being drawn.
    bool IsLodHidden() const { return mLodHidden; }
    void SetLodHidden(bool hidden) { mLodHidden = hidden; }

    static const std::vector<MeshRenderer*>& All() { return ActiveList<MeshRenderer>::All(); }

protected:
    void OnEnable() override { ActiveList<MeshRenderer>::Add(this); }
    void OnDisable() override { ActiveList<MeshRenderer>::Remove(this); }
    void OnDestroy() override { ActiveList<MeshRenderer>::Remove(this); }

private:
    MaterialPropertyBlock mBlock;
    bool mHasBlock = false;
    bool mOwnsMaterial = false;
    bool mVisible = false;
    bool mLodHidden = false;
};

} // namespace Engine
