/*
 * Four hooks, for creation, start, enabling and track building, each compare ApplyTime with their
 * own moment, so the component's setting picks which one acts. The acting hook swaps the filter's
 * mesh for a copy and mirrors the copy's texture coordinates once per listed operation.
 */
#include "track/MeshOperation.h"

#include "engine/render/Mesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <memory>

namespace Tandor {

void MeshOperation::Awake() {
    if (ApplyTime == ApplyTimes::AtCreation) ApplyMeshOperation();
}

void MeshOperation::Start() {
    if (ApplyTime == ApplyTimes::AtStart) ApplyMeshOperation();
}

void MeshOperation::OnEnable() {
    if (ApplyTime == ApplyTimes::AtEnable) ApplyMeshOperation();
}

void MeshOperation::OnTrackBuild() {
    if (ApplyTime == ApplyTimes::TrackBuild) ApplyMeshOperation();
}

void MeshOperation::ApplyMeshOperation() {
    if (m_Applied) return;
    // Set before the mesh is looked up, so a call that finds no filter or mesh uses up the single
    // attempt, and a later enable changes nothing.
    m_Applied = true;
    auto* filter = GetSceneObject().GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->SharedMesh) return;
    // A fresh copy even when this filter already holds the only reference: the source may be
    // kept elsewhere by raw pointer (a template's mesh), and it must never change.
    auto copy = std::make_shared<Engine::Mesh>(*filter->SharedMesh);
    copy->Name = filter->SharedMesh->Name;
    filter->SharedMesh = copy;
    // Operations build on each other: a U flip followed by a V flip equals the combined one, and
    // the same flip twice restores the coordinates.
    for (Ops op : Operations)
        ApplyMeshOperation(*copy, op);
}

void MeshOperation::ApplyMeshOperation(Engine::Mesh& mesh, Ops op) {
    std::vector<Engine::Vector2>& uvs = mesh.Data.Uv0;
    if (uvs.empty()) return;
    const bool flipU = op == Ops::FlipTexUCoord || op == Ops::FlipTexUVCoords;
    const bool flipV = op == Ops::FlipTexVCoord || op == Ops::FlipTexUVCoords;
    if (!flipU && !flipV) return;
    Engine::Vector2 lo = uvs.front(), hi = uvs.front();
    for (const Engine::Vector2& uv : uvs) {
        lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
        hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
    }
    std::vector<Engine::Vector2> mirrored;
    mirrored.reserve(uvs.size());
    // Mirroring within lo to hi keeps the covered part of the texture the same. With u from 0.25
    // to 0.75, 0.25 becomes 0.75 and 0.3 becomes 0.7.
    for (const Engine::Vector2& uv : uvs)
        mirrored.emplace_back(flipU ? hi.x - (uv.x - lo.x) : uv.x, flipV ? hi.y - (uv.y - lo.y) : uv.y);
    uvs = std::move(mirrored);
    mesh.MarkModified();
}

} // namespace Tandor
