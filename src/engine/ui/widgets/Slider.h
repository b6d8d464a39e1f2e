/// Picks a value in a range by dragging a handle along a track, or by pressing on the track.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Directions { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Directions Direction = Directions::LeftToRight;
    float MinValue = 0, MaxValue = 1;
    bool WholeNumbers = false;
    /// The filled part of the track, stretched from the start to the value.
    Handle<RectTransform> FillRect;
    /// The knob, placed at the value; pressing it drags without a jump.
    Handle<RectTransform> HandleRect;

    Event<float> ValueChanged;

    float Value() const { return _value; }
    /// Clamped to the range (and rounded when WholeNumbers); listeners hear of a change.
    void SetValue(float value, bool notify = true);
    /// 0 at MinValue to 1 at MaxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    unsigned HandledEvents() const override { return Selectable::HandledEvents() | HandlesDrag; }
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void Describe(FieldTable<Slider>& fields);
    friend void DescribeEnum(EnumTable<Directions>& values);

protected:
    void LateUpdate() override;

private:
    /// Normalised value under a screen point, along the track.
    float ValueAt(Vector2 screen) const;
    int AxisOf() const;
    bool Reversed() const;
    void UpdateVisuals();

    float _value = 0;
    float mGrabOffset = 0; ///< Of the press from the handle's centre, in track fractions.
};

} // namespace Engine
