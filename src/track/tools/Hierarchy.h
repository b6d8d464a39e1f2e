/// Searches over a scene object's tree that the track tools share: by exact name, by prefix, up
/// the parents, and the render box of a subtree.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string_view>

namespace Tandor::Hierarchy {

/// Depth first, `root` first, inactive objects included.
void VisitAll(Engine::SceneObject& root, const std::function<void(Engine::SceneObject&)>& visit);
Engine::SceneObject* FindFirst(Engine::SceneObject& root, std::string_view name);
Engine::SceneObject* FindFirstPrefix(Engine::SceneObject& root, std::string_view prefix);
Engine::SceneObject* FindFirstContaining(Engine::SceneObject& root, std::string_view part);
/// The object itself or its nearest ancestor of that name.
Engine::SceneObject* FindFirstInParents(Engine::SceneObject& object, std::string_view name);
/// The world box of every active mesh below the object (track meshes included); a zero box at
/// the object's position when it has none.
Engine::Bounds GetRenderBounds(Engine::SceneObject& object);

} // namespace Tandor::Hierarchy
