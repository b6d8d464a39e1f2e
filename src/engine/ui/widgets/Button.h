/// A control that does something when clicked: pressed and released over it, while interactable.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    Event<> Clicked;

    void OnPointerClick(PointerEventData&) override;
    /// As if clicked (keyboard, tests); nothing while not interactable.
    void Press();

    static void Describe(FieldTable<Button>& fields) { fields.Base<Selectable>(); }
};

} // namespace Engine
