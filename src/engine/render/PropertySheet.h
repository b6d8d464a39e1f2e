/// Named shader values (numbers, vectors, colours, textures), the storage that materials and
/// per-renderer property blocks share.
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class Texture;
class Cubemap;

/// A property name turned into a small number once, so lookups in the draw loop compare ints.
int PropertyToID(std::string_view name);
std::string_view PropertyName(int id);

class PropertySheet {
public:
    using Value = std::variant<float, Vector4, std::shared_ptr<Texture>, std::shared_ptr<Cubemap>>;

    void Set(int id, Value value);
    const Value* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear() { mEntries.clear(); }
    bool Empty() const { return mEntries.empty(); }

    float GetFloat(int id, float fallback = 0) const;
    Vector4 GetVector(int id, Vector4 fallback = {}) const;
    Color GetColor(int id, Color fallback = Color::White()) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Cubemap> GetCubemap(int id) const;

    struct Entry {
        int Id;
        Value Data;
    };
    const std::vector<Entry>& Entries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
};

/// Property ids the built-in shaders read.
namespace ShaderProperty {
extern const int Color;          ///< Base colour, multiplied with vertex colour and texture.
extern const int MainTex;        ///< Base texture.
extern const int EmissionColor;  ///< Added light, in linear HDR (values above 1 bloom).
extern const int Smoothness;     ///< 0 rough .. 1 mirror-like.
extern const int Metallic;       ///< 0 dielectric .. 1 metal.
extern const int ReflectionCube; ///< The renderer's first reflection cubemap slot.
extern const int ReflectionHDR;  ///< That cubemap's decode vector: x is its intensity.
extern const int SoftCircle;     ///< Set on a particle material without a texture: round soft sprites.
} // namespace ShaderProperty

} // namespace Engine
