/*
 * Walks a scene object's tree recursively, parents before their children, to find objects by name
 * or to measure what is drawn. The three downward searches share one helper and differ in their
 * name test alone, and the bounds are gathered through VisitAll.
 */
#include "track/tools/Hierarchy.h"

#include "track/TrackMesh.h"

#include "engine/scene/Transform.h"

#include <limits>

namespace Tandor::Hierarchy {

void VisitAll(Engine::SceneObject& root, const std::function<void(Engine::SceneObject&)>& visit) {
    visit(root);
    // The child count is read again on each pass, so children appended by the visitor are visited
    // as well. A visitor that removes children would make the walk skip some.
    for (size_t i = 0; i < root.ChildCount(); ++i)
        VisitAll(*root.GetChild(i), visit);
}

namespace {
// Stops at the first match in depth-first order, so a deep match under an early child wins over a
// shallow one under a later child. Null means that nothing matched.
Engine::SceneObject* FindIf(Engine::SceneObject& root, const std::function<bool(const std::string&)>& test) {
    if (test(root.Name)) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (Engine::SceneObject* found = FindIf(*root.GetChild(i), test)) return found;
    return nullptr;
}
} // namespace

Engine::SceneObject* FindFirst(Engine::SceneObject& root, std::string_view name) {
    return FindIf(root, [&](const std::string& n) { return n == name; });
}

Engine::SceneObject* FindFirstPrefix(Engine::SceneObject& root, std::string_view prefix) {
    return FindIf(root, [&](const std::string& n) { return n.starts_with(prefix); });
}

Engine::SceneObject* FindFirstContaining(Engine::SceneObject& root, std::string_view part) {
    return FindIf(root, [&](const std::string& n) { return n.find(part) != std::string::npos; });
}

Engine::SceneObject* FindFirstInParents(Engine::SceneObject& object, std::string_view name) {
    for (Engine::SceneObject* o = &object; o; o = o->Parent())
        if (o->Name == name) return o;
    return nullptr;
}

Engine::Bounds GetRenderBounds(Engine::SceneObject& object) {
    bool any = false;
    const float big = std::numeric_limits<float>::max();
    // The box starts inside out, so the first vertex sets both corners.
    Engine::Vector3 lo(big, big, big), hi(-big, -big, -big);
    VisitAll(object, [&](Engine::SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        TrackMesh* mesh = o.GetComponent<TrackMesh>();
        if (!mesh) return;
        const Engine::Matrix4x4& m = o.GetTransform().LocalToWorldMatrix();
        // Vertices are transformed one by one instead of the corners of a local box, which keeps
        // the result tight for rotated objects.
        for (const Engine::Vector3& p : mesh->Positions) {
            const Engine::Vector3 w = m.MultiplyPoint3x4(p);
            lo = Engine::Vector3::Min(lo, w);
            hi = Engine::Vector3::Max(hi, w);
            any = true;
        }
    });
    // Without a vertex lo and hi would still be inside out, so this case needs its own result.
    if (!any) return Engine::Bounds(object.GetTransform().Position(), Engine::Vector3::Zero());
    return Engine::Bounds::FromMinMax(lo, hi);
}

} // namespace Tandor::Hierarchy
