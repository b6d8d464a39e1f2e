/// Shows a part of a larger content rectangle and scrolls it by drag, wheel and scrollbars, with
/// inertia after a flick and an elastic pull back at the ends.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Scrollbar;

class ScrollRect : public UIBehaviour {
public:
    enum class MovementTypes { Unrestricted, Elastic, Clamped };

    /// The moving rectangle; a child of the viewport.
    Handle<RectTransform> Content;
    /// The window onto the content; this element's own rectangle when unset.
    Handle<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    MovementTypes MovementType = MovementTypes::Elastic;
    float Elasticity = 0.1f; ///< Seconds the pull back takes, roughly.
    bool Inertia = true;
    /// Share of the speed kept after one second of coasting.
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 40; ///< Canvas units per wheel step.
    Handle<Scrollbar> HorizontalScrollbar;
    Handle<Scrollbar> VerticalScrollbar;

    /// Canvas units per second the content moves by itself.
    Vector2 Velocity;
    Event<Vector2> ValueChanged;

    /// 0 shows the left (bottom) end and 1 the right (top) end; 0 when nothing can scroll.
    Vector2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(int axis, float value);
    void SetNormalizedPosition(Vector2 value) {
        SetNormalizedPosition(0, value.x);
        SetNormalizedPosition(1, value.y);
    }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    void StopMovement() { Velocity = {}; }
    bool IsDragging() const { return mDragging; }

    unsigned HandledEvents() const override { return HandlesDrag | HandlesScroll | HandlesPress; }
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    static void Describe(FieldTable<ScrollRect>& fields);
    friend void DescribeEnum(EnumTable<MovementTypes>& values);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Bounds2 {
        Vector2 Min, Max;
        Vector2 Size() const { return Max - Min; }
    };
    RectTransform* ViewRect() const;
    Bounds2 ViewBounds() const;
    /// The content's rectangle in the viewport's space, as if its position were `position`.
    Bounds2 ContentBounds(Vector2 position) const;
    /// How far the content must move to sit back inside the view from `position`.
    Vector2 OffsetAt(Vector2 position) const;
    void SetContentPosition(Vector2 position);
    void UpdateScrollbars();

    bool mDragging = false;
    Vector2 mPointerStart; ///< Viewport units where the drag began.
    Vector2 mContentStart; ///< Content position when it began.
    Vector2 mPrevPosition;
    Vector2 mLastNotified{-1, -1};
    Vector2 mSpring; ///< Velocities of the elastic pull back.
};

} // namespace Engine
