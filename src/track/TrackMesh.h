/// A piece of track geometry as it is stored in a baked track scene: one mesh and the look of its
/// surface. When the scene comes to life it gives its object the filter and renderer that draw it.
#pragma once

#include "engine/core/MeshData.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/RenderBoundsSource.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tandor {

class TrackMesh : public Engine::Component, public Engine::RenderBoundsSource {
public:
    enum class Surfaces {
        Lit = 0,
        Unlit = 1,
        Emissive = 2,
        Transparent = 3
    }; ///< Transparent: lit, blended by alpha.

    std::vector<Engine::Vector3> Positions;
    std::vector<Engine::Vector3> Normals;
    std::vector<Engine::Color> Colors;
    std::vector<uint32_t> Indices; ///< Three per triangle.
    /// Texture coordinates, one per position, or none for a mesh coloured by its vertices only.
    std::vector<Engine::Vector2> Uvs;
    /// The picture painted on the surface through `Uvs`, repeating; made by code, never a file.
    enum class Decals { None = 0, Chevrons = 1 };
    Decals Decal = Decals::None;
    Surfaces Surface = Surfaces::Lit;
    Engine::Color Tint = Engine::Color::White(); ///< Multiplies the vertex colours; linear.
    float Smoothness = 0.1f;                     ///< 0 to 1.
    float EmissionStrength = 1;                  ///< Emissive surfaces only; 1 and above.
    bool CastShadows = true;

    void SetMesh(const Engine::MeshData& mesh);
    Engine::MeshData ToMeshData() const;
    /// Takes back what the filter now draws (after a mesh operation changed its own copy), so that
    /// a saved scene keeps it, and drops the filter and renderer.
    void TakeMeshFromFilter();

    /// Adds the filter and renderer when they are missing.
    void CreateRenderer();
    /// The same for every track mesh below `root`: edit-mode tools run no hooks, so they call this
    /// before they draw a built track.
    static void CreateRenderers(Engine::SceneObject& root);

    void Awake() override { CreateRenderer(); }
    /// The world box of the positions; a zero box at the object's position without any.
    Engine::Bounds WorldRenderBounds() const override;

    static void Describe(Engine::FieldTable<TrackMesh>& fields) {
        fields.Add("Positions", &TrackMesh::Positions);
        fields.Add("Normals", &TrackMesh::Normals);
        fields.Add("Colors", &TrackMesh::Colors);
        fields.Add("Indices", &TrackMesh::Indices);
        fields.Add("Uvs", &TrackMesh::Uvs);
        fields.Add("Decal", &TrackMesh::Decal);
        fields.Add("Surface", &TrackMesh::Surface);
        fields.Add("Tint", &TrackMesh::Tint);
        fields.Add("Smoothness", &TrackMesh::Smoothness);
        fields.Add("EmissionStrength", &TrackMesh::EmissionStrength);
        fields.Add("CastShadows", &TrackMesh::CastShadows);
    }
};

} // namespace Tandor
