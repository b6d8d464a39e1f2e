/// Shows or hides a part of the car that flips often (lamps, flames, wheel meshes). Its renderers
/// are told to skip drawing, the flag a level-of-detail group uses, rather than the object being
/// deactivated or the renderers disabled: both of those touch the engine's lists of live
/// components, which grow in the hot path. An object without a renderer of its own is activated
/// as usual. The car's parts carry no level-of-detail group that would take the flag back.
#pragma once

#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Tandor {

inline void ShowObject(Engine::SceneObject& object, bool shown) {
    bool any = false;
    for (size_t k = 0; k < object.ComponentCount(); ++k)
        if (auto* renderer = dynamic_cast<Engine::MeshRenderer*>(object.GetComponentAt(k))) {
            renderer->SetLodHidden(!shown);
            any = true;
        }
    if (!any) object.SetActive(shown);
}

/// ShowObject for an object and everything below it; the tree is walked in place.
inline void ShowTree(Engine::SceneObject& root, bool shown) {
    root.Visit([shown](Engine::SceneObject& object) {
        for (size_t k = 0; k < object.ComponentCount(); ++k)
            if (auto* renderer = dynamic_cast<Engine::MeshRenderer*>(object.GetComponentAt(k)))
                renderer->SetLodHidden(!shown);
    });
}

/// Whether ShowObject last showed it.
inline bool IsShown(const Engine::SceneObject& object) {
    for (size_t k = 0; k < object.ComponentCount(); ++k)
        if (auto* renderer = dynamic_cast<Engine::MeshRenderer*>(object.GetComponentAt(k)))
            return !renderer->IsLodHidden() && object.ActiveInHierarchy();
    return object.ActiveInHierarchy();
}

} // namespace Tandor
