/// Fades, locks or hides a whole branch of UI at once.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float Alpha = 1;          ///< 0 to 1, multiplied down the branch.
    bool Interactable = true; ///< False turns every selectable below it off.
    bool BlocksRaycasts = true;
    /// Start the branch afresh rather than combining with the groups above.
    bool IgnoreParentGroups = false;

    static void Describe(FieldTable<CanvasGroup>& fields) {
        fields.Add("Alpha", &CanvasGroup::Alpha);
        fields.Add("Interactable", &CanvasGroup::Interactable);
        fields.Add("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
        fields.Add("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
    }
};

} // namespace Engine
