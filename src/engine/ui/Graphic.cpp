/*
 * Gives a graphic its rectangle on waking and computes the colour it draws in.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

// Dereferences without a check, so it relies on Awake having made sure of the rectangle.
RectTransform& Graphic::GetRect() const {
    return *GetComponent<RectTransform>();
}

Color Graphic::DrawColor(float alpha) const {
    return {TintColor.r * StateTint.r, TintColor.g * StateTint.g, TintColor.b * StateTint.b,
            TintColor.a * StateTint.a * alpha};
}

void Graphic::Describe(FieldTable<Graphic>& fields) {
    fields.Add("Color", &Graphic::TintColor);
    fields.Add("RaycastTarget", &Graphic::RaycastTarget);
}

} // namespace Engine
