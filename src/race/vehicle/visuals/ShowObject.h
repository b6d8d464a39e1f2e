/// Shows or hides a part of the car that flips often (lamps, flames, wheel meshes). Its renderers
/// are switched on and off instead of the object being activated, because activation gathers the
/// object's components into a fresh list each time, and these flips happen in the hot path. An
/// object without a renderer of its own is activated as usual.
#pragma once

#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Tandor {

inline void ShowObject(Engine::SceneObject& object, bool shown) {
    bool any = false;
    for (size_t k = 0; k < object.ComponentCount(); ++k)
        if (auto* renderer = dynamic_cast<Engine::MeshRenderer*>(object.GetComponentAt(k))) {
            renderer->SetEnabled(shown);
            any = true;
        }
    if (!any) object.SetActive(shown);
}

/// Whether ShowObject last showed it.
inline bool IsShown(const Engine::SceneObject& object) {
    for (size_t k = 0; k < object.ComponentCount(); ++k)
        if (auto* renderer = dynamic_cast<Engine::MeshRenderer*>(object.GetComponentAt(k)))
            return renderer->Enabled() && object.ActiveInHierarchy();
    return object.ActiveInHierarchy();
}

} // namespace Tandor
