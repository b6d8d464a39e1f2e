/// A control that does something when clicked: pressed and released over it, while interactable.
#pragma once

#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    Event<> Clicked;

    void OnPointerClick(PointerEventData&) override;
    /// As if clicked (keyboard, tests); nothing while not interactable.
    void Press();
};

} // namespace Engine
