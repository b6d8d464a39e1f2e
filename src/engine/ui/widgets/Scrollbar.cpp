/*
 * Holds a value and a handle size, both kept within 0 to 1, and draws them by setting the handle's
 * anchors along the bar's axis. Presses and drags are measured in the bar's local space and end in
 * SetValue, which clamps, redraws and then notifies. OnDrag relies on the start point and value
 * that OnBeginDrag stored.
 */
#include "engine/ui/widgets/Scrollbar.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

void Scrollbar::SetValue(float value, bool notify) {
    if (std::isnan(value)) value = 0;
    value = Mathf::Clamp01(value);
    // The new value is stored before listeners run, so one that writes the same value back stops
    // here instead of looping.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) ValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float size) {
    _size = std::isnan(size) ? 1.0f : Mathf::Clamp01(size);
    UpdateVisuals();
}

float Scrollbar::Along(Vector2 local) const {
    return Direction == Directions::LeftToRight ? local.x : local.y;
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    RectTransform* handle = HandleRect.TryGet();
    if (handle && handle->ContainsScreenPoint(data.Position)) return;
    // A press on the bar beside the handle pages towards it.
    const RectTransform& rect = GetRect();
    float length = Direction == Directions::LeftToRight ? rect.Rect().Width : rect.Rect().Height;
    float start = Direction == Directions::LeftToRight ? rect.Rect().X : rect.Rect().Y;
    if (length <= 0) return;
    // The handle spans _value * (1 - _size) to that plus _size, which always contains _value, so
    // comparing with _value tells the side. At value 0.5 and size 0.2 a press at 0.9 pages to 0.7.
    float t = (Along(rect.ScreenToLocal(data.Position)) - start) / length;
    SetValue(_value + (t > _value ? _size : -_size));
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    mDragStart = data.PressPosition;
    mDragStartValue = _value;
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    const RectTransform& rect = GetRect();
    float length = Direction == Directions::LeftToRight ? rect.Rect().Width : rect.Rect().Height;
    // The handle can only travel over what it leaves uncovered: length 200 and size 0.2 give 160,
    // so moving 40 adds 0.25.
    float room = length * (1 - _size);
    if (room <= 0) return;
    float moved = Along(rect.ScreenToLocal(data.Position)) - Along(rect.ScreenToLocal(mDragStart));
    SetValue(mDragStartValue + moved / room);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = HandleRect.TryGet();
    if (!handle) return;
    float low = _value * (1 - _size);
    if (Direction == Directions::LeftToRight) {
        handle->AnchorMin = {low, 0};
        handle->AnchorMax = {low + _size, 1};
    } else {
        handle->AnchorMin = {0, low};
        handle->AnchorMax = {1, low + _size};
    }
}

void DescribeEnum(EnumTable<Scrollbar::Directions>& values) {
    values.Add("LeftToRight", Scrollbar::Directions::LeftToRight);
    values.Add("BottomToTop", Scrollbar::Directions::BottomToTop);
}

void Scrollbar::Describe(FieldTable<Scrollbar>& fields) {
    fields.Base<Selectable>();
    fields.Add("Direction", &Scrollbar::Direction);
    fields.Add("HandleRect", &Scrollbar::HandleRect);
    fields.Add("Value", &Scrollbar::_value);
    fields.Add("Size", &Scrollbar::_size);
}

} // namespace Engine
