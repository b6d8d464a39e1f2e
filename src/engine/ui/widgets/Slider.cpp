/*
 * Maps between a value in a range, a 0 to 1 fraction of it and a position on the track. Input
 * becomes a fraction in ValueAt, then a value through SetNormalizedValue and SetValue;
 * UpdateVisuals goes the other way and sets anchors. Reversed directions are flipped in those two
 * places only, so the rest works in unflipped fractions.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

int Slider::AxisOf() const {
    return Direction == Directions::LeftToRight || Direction == Directions::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return Direction == Directions::RightToLeft || Direction == Directions::TopToBottom;
}

float Slider::NormalizedValue() const {
    // An empty range reads as 0 rather than dividing by its zero width.
    return MaxValue > MinValue ? Mathf::InverseLerp(MinValue, MaxValue, _value) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(MinValue, MaxValue, t));
}

void Slider::SetValue(float value, bool notify) {
    // Sorted first because std::clamp is undefined when the low bound exceeds the high one.
    float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (WholeNumbers) value = std::nearbyint(value);
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) ValueChanged.Invoke(value);
}

float Slider::ValueAt(Vector2 screen) const {
    // The track is this element's own rectangle, less the handle's half size at each end.
    const RectTransform& rect = GetRect();
    Vector2 local = rect.ScreenToLocal(screen);
    int axis = AxisOf();
    float start = axis == 0 ? rect.Rect().X : rect.Rect().Y;
    float length = axis == 0 ? rect.Rect().Width : rect.Rect().Height;
    // A track without length leaves the value where it is and avoids the division below.
    if (length <= 0) return NormalizedValue();
    float t = Mathf::Clamp01(((axis == 0 ? local.x : local.y) - start) / length);
    // With RightToLeft, a track starting at -100 and 200 long, local x 50 is 0.75 along and
    // returns 0.25.
    return Reversed() ? 1 - t : t;
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    mGrabOffset = 0;
    RectTransform* handle = HandleRect.TryGet();
    if (handle && handle->ContainsScreenPoint(data.Position)) {
        // Remembers where on the handle the press landed: at value 0.5, a press at 0.53 stores
        // 0.03, and dragging to 0.73 then gives 0.7. A press elsewhere jumps to the pointer and
        // keeps the offset at 0.
        mGrabOffset = ValueAt(data.Position) - NormalizedValue();
    } else {
        SetNormalizedValue(ValueAt(data.Position));
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    SetNormalizedValue(ValueAt(data.Position) - mGrabOffset);
}

void Slider::LateUpdate() {
    // Redrawn each frame because the range, direction and handles are public fields that can
    // change without SetValue.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    int axis = AxisOf();
    bool reversed = Reversed();
    auto along = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (RectTransform* fill = FillRect.TryGet()) {
        // Only the anchors on the slider's axis are written. At 0.3 the fill covers 0 to 0.3, or
        // 0.7 to 1 when reversed.
        along(fill->AnchorMin) = reversed ? 1 - t : 0;
        along(fill->AnchorMax) = reversed ? 1 : t;
    }
    if (RectTransform* handle = HandleRect.TryGet()) {
        float at = reversed ? 1 - t : t;
        along(handle->AnchorMin) = along(handle->AnchorMax) = at;
    }
}

void DescribeEnum(EnumTable<Slider::Directions>& values) {
    values.Add("LeftToRight", Slider::Directions::LeftToRight);
    values.Add("RightToLeft", Slider::Directions::RightToLeft);
    values.Add("BottomToTop", Slider::Directions::BottomToTop);
    values.Add("TopToBottom", Slider::Directions::TopToBottom);
}

void Slider::Describe(FieldTable<Slider>& fields) {
    fields.Base<Selectable>();
    fields.Add("Direction", &Slider::Direction);
    fields.Add("MinValue", &Slider::MinValue);
    fields.Add("MaxValue", &Slider::MaxValue);
    fields.Add("WholeNumbers", &Slider::WholeNumbers);
    fields.Add("Value", &Slider::_value);
    fields.Add("FillRect", &Slider::FillRect);
    fields.Add("HandleRect", &Slider::HandleRect);
}

} // namespace Engine
