/*
 * Turns stored geometry and a surface look into a drawable filter and renderer, and can drop them
 * again so that only the stored data remains. `ToMeshData` repairs the arrays before they become a
 * mesh. Each object gets a mesh of its own, but materials come from one cache for the whole
 * program, keyed by the look.
 */
#include "track/TrackMesh.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Texture.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <map>
#include <tuple>

namespace Tandor {

// The submeshes are joined into one index list in their order, so the split between them is not
// kept and the whole piece draws with one material.
void TrackMesh::SetMesh(const Engine::MeshData& mesh) {
    Positions = mesh.Positions;
    Normals = mesh.Normals;
    Colors = mesh.Colors;
    Uvs = mesh.Uv0;
    Indices.clear();
    for (const Engine::SubMesh& sub : mesh.SubMeshes)
        Indices.insert(Indices.end(), sub.Indices.begin(), sub.Indices.end());
}

// Positions decide what is valid: an optional array is used only with exactly one entry per
// position, otherwise it is left out. The stored arrays themselves are not changed.
Engine::MeshData TrackMesh::ToMeshData() const {
    Engine::MeshData mesh;
    mesh.Positions = Positions;
    if (Normals.size() == Positions.size()) mesh.Normals = Normals;
    if (Colors.size() == Positions.size()) mesh.Colors = Colors;
    if (Uvs.size() == Positions.size()) mesh.Uv0 = Uvs;
    mesh.SubMeshes.resize(1);
    for (uint32_t index : Indices)
        if (index < Positions.size()) mesh.SubMeshes[0].Indices.push_back(index);
    // Integer division cuts off an unfinished last triangle: 8 indices become 6.
    mesh.SubMeshes[0].Indices.resize(mesh.SubMeshes[0].Indices.size() / 3 * 3);
    // Missing or mismatched normals are worked out from the triangles, so this must come after the
    // indices are filled and trimmed.
    if (mesh.Normals.empty()) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

namespace {

/// Track pieces share materials by look, so a track of many segments draws with a handful.
/// Dark chevrons on the sign colour, tips towards high u: one chevron per unit of u.
std::shared_ptr<Engine::Texture> ChevronTexture() {
    // Painted on the first call and then shared by every material that asks for it.
    static std::shared_ptr<Engine::Texture> sTexture = [] {
        const int w = 64, h = 64;
        Engine::Image image(w, h, Engine::Color(1, 1, 1, 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A chevron is a band around the line u = 0.62 - |v - 0.5| * 0.7.
                const float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
                // Signed distance in u from the chevron's centre line. At v = 0.5 the line is at u
                // = 0.62, so texels from about 0.49 to 0.75 are dark. At v = 0.1 it is at 0.34,
                // which moves the band back to about 0.21 to 0.47 and makes the point face high u.
                const float along = u - (0.62f - std::abs(v - 0.5f) * 0.7f);
                const bool dark = along > -0.13f && along < 0.13f && v > 0.1f && v < 0.9f;
                uint8_t* px = image.At(x, y);
                px[0] = dark ? 34 : 255;
                px[1] = dark ? 30 : 255;
                px[2] = dark ? 48 : 255;
                px[3] = 255;
            }
        auto texture = std::make_shared<Engine::Texture>(image);
        texture->Name = "Chevrons";
        texture->Wrap = Engine::Texture::WrapModes::Repeat;
        texture->Srgb = true;
        return texture;
    }();
    return sTexture;
}

// Returns the same material object for equal looks, so changing a returned material changes every
// piece that uses it. Any new field that affects the material must join the key, or pieces that
// differ only in that field would share the first one made. Shadow casting is not in the key
// because it is set on the renderer.
std::shared_ptr<Engine::Material> SharedMaterial(const TrackMesh& mesh) {
    using Key = std::tuple<int, float, float, float, float, float, float, int>;
    static std::map<Key, std::shared_ptr<Engine::Material>> sMaterials;
    const Key key{static_cast<int>(mesh.Surface),
                  mesh.Tint.r,
                  mesh.Tint.g,
                  mesh.Tint.b,
                  mesh.Tint.a,
                  mesh.Smoothness,
                  mesh.EmissionStrength,
                  static_cast<int>(mesh.Decal)};
    auto found = sMaterials.find(key);
    if (found != sMaterials.end()) return found->second;
    std::shared_ptr<Engine::Material> material;
    switch (mesh.Surface) {
    case TrackMesh::Surfaces::Unlit:
        material = Engine::Material::Create(Engine::Material::Modes::Unlit, mesh.Tint);
        break;
    case TrackMesh::Surfaces::Transparent:
        material = Engine::Material::Create(Engine::Material::Modes::Transparent, mesh.Tint);
        material->SetFloat("_Smoothness", mesh.Smoothness);
        break;
    case TrackMesh::Surfaces::Emissive:
        material = Engine::Material::Create(Engine::Material::Modes::Emissive, mesh.Tint);
        // The strength scales the tint, so a channel of 0.5 at strength 3 emits 1.5.
        material->SetColor("_EmissionColor", mesh.Tint * mesh.EmissionStrength);
        break;
    // Takes `Lit` and also any stored value outside the enum, so a material is made in every case.
    default:
        material = Engine::Material::Create(Engine::Material::Modes::Lit, mesh.Tint);
        material->SetFloat("_Smoothness", mesh.Smoothness);
        break;
    }
    if (mesh.Decal == TrackMesh::Decals::Chevrons) material->SetTexture("_MainTex", ChevronTexture());
    sMaterials.emplace(key, material);
    return material;
}

} // namespace

// An existing filter counts as already set up, which makes repeated calls harmless. The renderer
// is not checked separately.
void TrackMesh::CreateRenderer() {
    Engine::SceneObject& object = GetSceneObject();
    if (object.GetComponent<Engine::MeshFilter>()) return;
    auto& filter = object.AddComponent<Engine::MeshFilter>();
    filter.SharedMesh = std::make_shared<Engine::Mesh>(ToMeshData(), object.Name);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(SharedMaterial(*this));
    renderer.ShadowCastingMode = CastShadows ? Engine::MeshRenderer::ShadowCastingModes::On
                                             : Engine::MeshRenderer::ShadowCastingModes::Off;
}

// Only the texture coordinates are copied back, and only when there is one per stored position.
// Positions, normals, colours and indices stay as they were stored. Without a filter or its mesh
// nothing changes.
void TrackMesh::TakeMeshFromFilter() {
    auto* filter = GetSceneObject().GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->SharedMesh) return;
    // This refers into the filter's mesh, so the copy must be done before the filter is destroyed
    // below.
    const Engine::MeshData& data = filter->SharedMesh->Data;
    if (data.Uv0.size() == Positions.size()) Uvs = data.Uv0;
    // The drawing parts are made again from the saved data when the scene comes to life.
    if (auto* renderer = GetSceneObject().GetComponent<Engine::MeshRenderer>())
        Engine::Object::DestroyImmediate(renderer);
    // With the filter gone, `CreateRenderer` no longer returns early and can build both parts
    // again.
    Engine::Object::DestroyImmediate(filter);
}

void TrackMesh::CreateRenderers(Engine::SceneObject& root) {
    for (TrackMesh* mesh : root.GetComponentsInChildren<TrackMesh>(true))
        mesh->CreateRenderer();
}

// Transforms every position rather than the corners of a local box, so the result stays tight when
// the object is rotated. The cost grows with the vertex count.
Engine::Bounds TrackMesh::WorldRenderBounds() const {
    const Engine::Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    if (Positions.empty()) return Engine::Bounds(GetTransform().Position(), Engine::Vector3::Zero());
    // Starting from the first point keeps the world origin out of the box when the piece lies far
    // from it.
    Engine::Vector3 lo = m.MultiplyPoint3x4(Positions.front()), hi = lo;
    for (const Engine::Vector3& p : Positions) {
        const Engine::Vector3 w = m.MultiplyPoint3x4(p);
        lo = Engine::Vector3::Min(lo, w);
        hi = Engine::Vector3::Max(hi, w);
    }
    return Engine::Bounds::FromMinMax(lo, hi);
}

} // namespace Tandor
