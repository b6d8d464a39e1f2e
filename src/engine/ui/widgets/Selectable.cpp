/*
 * Pointer and selection callbacks only set flags; Refresh derives a single state from them and
 * calls ApplyState when that state differs from the last one applied. Subclasses reuse this
 * through the base handlers and IsInteractable.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Drops the press, so unlocking while the pointer is still down does not bring Pressed back.
    if (!interactable) mPressed = false;
    Refresh();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (const SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            // Tested before IgnoreParentGroups, so a group that locks the control does so even
            // when it ignores its parents. Disabled groups neither lock nor end the walk.
            if (!group->Interactable) return false;
            if (group->IgnoreParentGroups) break;
        }
    return true;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++mHovers;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // OnDisable zeroes the count, so an exit arriving later must not take it below 0, or the next
    // enter would go unnoticed.
    mHovers = std::max(0, mHovers - 1);
    Refresh();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    mPressed = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    mPressed = false;
    Refresh();
}

void Selectable::OnSelect() {
    mSelected = true;
    Refresh();
}

void Selectable::OnDeselect() {
    mSelected = false;
    Refresh();
}

void Selectable::OnEnable() {
    // Makes the next Refresh apply its state even if unchanged; otherwise a control starting in
    // Normal, the initial mState, would never be tinted.
    mApplied = false;
    Refresh();
}

void Selectable::OnDisable() {
    mHovers = 0;
    mPressed = mSelected = false;
}

void Selectable::Update() {
    // A group above may lock or unlock the control without telling it.
    Refresh();
}

Color Selectable::ColorFor(States state) const {
    switch (state) {
    case States::Normal:
        return NormalColor;
    case States::Highlighted:
        return HighlightedColor;
    case States::Pressed:
        return PressedColor;
    case States::Selected:
        return SelectedColor;
    case States::Disabled:
        return DisabledColor;
    }
    return NormalColor;
}

// Order decides when several flags hold: a selected control under the pointer shows Highlighted,
// and a held one whose pointer has left falls back to Selected or Normal.
void Selectable::Refresh() {
    States state = States::Normal;
    if (!IsInteractable())
        state = States::Disabled;
    else if (mPressed && mHovers > 0)
        state = States::Pressed;
    else if (mHovers > 0)
        state = States::Highlighted;
    else if (mSelected)
        state = States::Selected;
    if (state == mState && mApplied) return;
    // Stored before ApplyState, so a listener that triggers Refresh again compares against the new
    // state.
    mState = state;
    mApplied = true;
    ApplyState(state);
}

void Selectable::ApplyState(States state) {
    Graphic* target = TargetGraphic.TryGet();
    if (!target) target = GetComponent<Graphic>();
    if (target) target->StateTint = ColorFor(state);
    StateChanged.Invoke(state);
}

void Selectable::Describe(FieldTable<Selectable>& fields) {
    fields.Add("Interactable", &Selectable::_interactable);
    fields.Add("TargetGraphic", &Selectable::TargetGraphic);
    fields.Add("NormalColor", &Selectable::NormalColor);
    fields.Add("HighlightedColor", &Selectable::HighlightedColor);
    fields.Add("PressedColor", &Selectable::PressedColor);
    fields.Add("SelectedColor", &Selectable::SelectedColor);
    fields.Add("DisabledColor", &Selectable::DisabledColor);
}

} // namespace Engine
