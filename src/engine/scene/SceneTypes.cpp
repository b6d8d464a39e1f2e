/*
 * Ties the name "RigidBody" to its component class through RegisterComponent.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/scene/RigidBody.h"
#include "engine/scene/Template.h"

namespace Engine {

void RegisterSceneTypes() {
    RegisterComponent<RigidBody>("RigidBody");
}

} // namespace Engine
