#include "track/TrackMesh.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <tuple>

namespace Tandor {

void TrackMesh::SetMesh(const Engine::MeshData& mesh) {
    Positions = mesh.Positions;
    Normals = mesh.Normals;
    Colors = mesh.Colors;
    Indices.clear();
    for (const Engine::SubMesh& sub : mesh.SubMeshes)
        Indices.insert(Indices.end(), sub.Indices.begin(), sub.Indices.end());
}

Engine::MeshData TrackMesh::ToMeshData() const {
    Engine::MeshData mesh;
    mesh.Positions = Positions;
    if (Normals.size() == Positions.size()) mesh.Normals = Normals;
    if (Colors.size() == Positions.size()) mesh.Colors = Colors;
    mesh.SubMeshes.resize(1);
    for (uint32_t index : Indices)
        if (index < Positions.size()) mesh.SubMeshes[0].Indices.push_back(index);
    mesh.SubMeshes[0].Indices.resize(mesh.SubMeshes[0].Indices.size() / 3 * 3);
    if (mesh.Normals.empty()) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

namespace {

/// Track pieces share materials by look, so a track of many segments draws with a handful.
std::shared_ptr<Engine::Material> SharedMaterial(const TrackMesh& mesh) {
    using Key = std::tuple<int, float, float, float, float, float, float>;
    static std::map<Key, std::shared_ptr<Engine::Material>> sMaterials;
    const Key key{
        static_cast<int>(mesh.Surface), mesh.Tint.r, mesh.Tint.g, mesh.Tint.b, mesh.Tint.a, mesh.Smoothness,
        mesh.EmissionStrength};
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
        material->SetColor("_EmissionColor", mesh.Tint * mesh.EmissionStrength);
        break;
    default:
        material = Engine::Material::Create(Engine::Material::Modes::Lit, mesh.Tint);
        material->SetFloat("_Smoothness", mesh.Smoothness);
        break;
    }
    sMaterials.emplace(key, material);
    return material;
}

} // namespace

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

void TrackMesh::CreateRenderers(Engine::SceneObject& root) {
    for (TrackMesh* mesh : root.GetComponentsInChildren<TrackMesh>(true))
        mesh->CreateRenderer();
}

} // namespace Tandor
