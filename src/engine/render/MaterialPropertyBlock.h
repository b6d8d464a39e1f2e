/// Values that override a shared material's properties for one renderer, so lighting can differ
/// per object without copying materials: colours, textures, its own ambient light and reflection.
#pragma once

#include "engine/render/PropertySheet.h"
#include "engine/render/SphericalHarmonicsL2.h"

#include <optional>
#include <span>

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v) { Properties.Set(PropertyToID(name), v); }
    void SetFloat(int id, float v) { Properties.Set(id, v); }
    void SetVector(std::string_view name, Vector4 v) { Properties.Set(PropertyToID(name), v); }
    void SetVector(int id, Vector4 v) { Properties.Set(id, v); }
    void SetColor(std::string_view name, Color c) { SetVector(name, Vector4(c.r, c.g, c.b, c.a)); }
    void SetColor(int id, Color c) { SetVector(id, Vector4(c.r, c.g, c.b, c.a)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        Properties.Set(PropertyToID(name), std::move(t));
    }
    void SetCubemap(int id, std::shared_ptr<Cubemap> c) { Properties.Set(id, std::move(c)); }
    void SetCubemap(std::string_view name, std::shared_ptr<Cubemap> c) {
        SetCubemap(PropertyToID(name), std::move(c));
    }

    /// Takes the first probe as this renderer's ambient light; an empty span removes it.
    void CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> probes);
    void SetAmbientProbe(const SphericalHarmonicsL2& probe) { AmbientProbe = probe; }
    /// Everything removed, the ambient probe included.
    void Clear() {
        Properties.Clear();
        AmbientProbe.reset();
    }
    bool IsEmpty() const { return Properties.Empty() && !AmbientProbe; }

    PropertySheet Properties;
    std::optional<SphericalHarmonicsL2> AmbientProbe; ///< Replaces the scene's ambient when set.
};

} // namespace Engine
