/// How a surface is drawn: one of the built-in shading modes with its named properties. Materials
/// are shared assets; a renderer that needs its own values uses a MaterialPropertyBlock instead of
/// a copy.
#pragma once

#include "engine/render/PropertySheet.h"

#include <memory>
#include <string>

namespace Engine {

class Material {
public:
    enum class Modes {
        Lit,         ///< Sun, point and spot lights, ambient, shadows, reflections, fog.
        Unlit,       ///< Colour × texture × vertex colour, with fog.
        Transparent, ///< Lit, blended by alpha, drawn back to front after opaque surfaces.
        Additive,    ///< Unlit, added onto what is behind (glows, sparks).
        Emissive,    ///< Unlit and bright: colour × emission strength, for lamps that bloom.
    };
    enum class CullModes { Back, Front, Off };

    std::string Name;
    Modes Mode = Modes::Lit;
    CullModes Cull = CullModes::Back;
    /// Drawing order; below 2500 is opaque. −1 takes the mode's own (2000 opaque, 3000 blended).
    int RenderQueue = -1;
    bool CastShadows = true; ///< Blended modes never cast.
    bool ReceiveFog = true;

    Material() = default;
    explicit Material(Modes mode, Engine::Color color = Engine::Color::White(), std::string name = {});
    static std::shared_ptr<Material> Create(Modes mode, Engine::Color color = Engine::Color::White(),
                                            std::string name = {});
    /// A copy with its own properties (the copy of a shared asset a renderer asks for).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    int EffectiveRenderQueue() const;
    bool IsBlended() const { return Mode == Modes::Transparent || Mode == Modes::Additive; }

    void SetFloat(std::string_view name, float v) { Properties.Set(PropertyToID(name), v); }
    void SetFloat(int id, float v) { Properties.Set(id, v); }
    void SetColor(std::string_view name, Engine::Color c) { SetColor(PropertyToID(name), c); }
    void SetColor(int id, Engine::Color c) { Properties.Set(id, Vector4(c.r, c.g, c.b, c.a)); }
    void SetVector(std::string_view name, Vector4 v) { Properties.Set(PropertyToID(name), v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        Properties.Set(PropertyToID(name), std::move(t));
    }
    void SetCubemap(std::string_view name, std::shared_ptr<Cubemap> c) {
        Properties.Set(PropertyToID(name), std::move(c));
    }
    float GetFloat(std::string_view name, float fallback = 0) const {
        return Properties.GetFloat(PropertyToID(name), fallback);
    }
    Engine::Color GetColor(std::string_view name) const { return Properties.GetColor(PropertyToID(name)); }
    bool HasProperty(std::string_view name) const { return Properties.Has(PropertyToID(name)); }

    /// The base colour ("_Color").
    Engine::Color Color() const { return Properties.GetColor(ShaderProperty::Color); }
    void SetColor(Engine::Color c) { SetColor(ShaderProperty::Color, c); }
    std::shared_ptr<Texture> MainTexture() const { return Properties.GetTexture(ShaderProperty::MainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { Properties.Set(ShaderProperty::MainTex, std::move(t)); }

    PropertySheet Properties;
};

} // namespace Engine
