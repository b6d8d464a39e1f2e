/*
 * Funnels pointer clicks and direct calls through one check before raising Clicked.
 */
#include "engine/ui/widgets/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Clicked.Invoke();
}

} // namespace Engine
