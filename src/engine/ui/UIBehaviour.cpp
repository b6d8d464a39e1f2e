/*
 * Makes sure on waking that the object has a RectTransform, which GetRect then dereferences
 * without a check.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void UIBehaviour::Awake() {
    if (!GetComponent<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

RectTransform& UIBehaviour::GetRect() const {
    return *GetComponent<RectTransform>();
}

} // namespace Engine
