/// A bar whose handle shows how much of a list is in view and where; dragging it scrolls.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"

namespace Engine {

class RectTransform;

class Scrollbar : public Selectable {
public:
    enum class Directions { LeftToRight, BottomToTop };

    Directions Direction = Directions::BottomToTop;
    Handle<RectTransform> HandleRect; ///< A child whose anchors the bar sets.

    Event<float> ValueChanged;

    float Value() const { return _value; } ///< 0 to 1: where the handle is.
    void SetValue(float value, bool notify = true);
    float Size() const { return _size; } ///< 0 to 1: the handle's share of the bar.
    void SetSize(float size);

    unsigned HandledEvents() const override { return Selectable::HandledEvents() | HandlesDrag; }
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void Describe(FieldTable<Scrollbar>& fields);
    friend void DescribeEnum(EnumTable<Directions>& values);

private:
    void UpdateVisuals();
    float Along(Vector2 local) const;

    float _value = 0, _size = 0.2f;
    float mDragStartValue = 0;
    Vector2 mDragStart;
};

} // namespace Engine
