/// Fades, locks or hides a whole branch of UI at once.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float Alpha = 1;          ///< 0 to 1, multiplied down the branch.
    bool Interactable = true; ///< False turns every selectable below it off.
    bool BlocksRaycasts = true;
    /// Start the branch afresh rather than combining with the groups above.
    bool IgnoreParentGroups = false;
};

} // namespace Engine
