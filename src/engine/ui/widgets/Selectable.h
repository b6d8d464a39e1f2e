/// Base of the controls a player presses: it tracks the five states and tints its target
/// graphic for each, and tells listeners so that views can play their own animation instead.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Graphic;

class Selectable : public UIBehaviour {
public:
    /// In this order, as numbers 0 to 4.
    enum class States { Normal, Highlighted, Pressed, Selected, Disabled };

    Handle<Graphic> TargetGraphic; ///< Tinted by state; the graphic on this object when unset.
    Color NormalColor = Color::White();
    Color HighlightedColor{0.92f, 0.92f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.82f, 1};
    Color SelectedColor{0.92f, 0.92f, 0.96f, 1};
    Color DisabledColor{1, 1, 1, 0.35f};

    Event<States> StateChanged;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Interactable itself and under no group that turns interaction off.
    bool IsInteractable() const;
    States State() const { return mState; }
    /// Held down by a pointer that is still over it.
    bool IsPressed() const { return mPressed && mHovers > 0; }

    unsigned HandledEvents() const override { return HandlesPress | HandlesHover | HandlesSelect; }
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;

    static void Describe(FieldTable<Selectable>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Recomputes the state from the flags and applies it when it changed.
    void Refresh();
    /// Shows a new state: tints the target and raises StateChanged. Controls that animate their
    /// states instead call this first, then play their own look.
    virtual void ApplyState(States state);

private:
    Color ColorFor(States state) const;

    bool _interactable = true;
    int mHovers = 0; ///< Pointers over it: a finger and the mouse may both be.
    bool mPressed = false, mSelected = false;
    States mState = States::Normal;
    bool mApplied = false;
};

} // namespace Engine
