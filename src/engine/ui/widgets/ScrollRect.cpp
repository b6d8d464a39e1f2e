/*
 * Scrolls a content rectangle behind a view by changing its AnchoredPosition. Drag, wheel and
 * scrollbar input move the content directly, while LateUpdate adds coasting and spring-back, then
 * refreshes the scrollbars and reports changes. OffsetAt is the shared rule for the limits: it
 * gives the correction that brings a proposed position back within them, and each movement type
 * applies it differently. Positions are compared in the view's local space, with y up. LateUpdate
 * measures speed from mPrevPosition, so that field must be stored after the frame's movement.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Scrollbar.h"

#include <cmath>

namespace Engine {

namespace {
/// How far an over-stretched content follows the finger: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // The result approaches viewSize but never reaches it: a stretch of 100 in a view of 400 gives
    // about 48. An empty view would divide by zero.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}
} // namespace

// Without a Viewport, the object's own rectangle serves as the view.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = Viewport.TryGet()) return view;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return {};
    return {view->Rect().Min(), view->Rect().Max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds(Vector2 position) const {
    RectTransform* content = Content.TryGet();
    if (!content) return {};
    // Answers for a position that has not been applied: the current place is shifted by the
    // difference, and the content itself does not move.
    Vector2 at = content->PositionInParent() + (position - content->AnchoredPosition);
    // The content is a child of the viewport; when the viewport is not its direct parent the
    // screen mapping carries the difference.
    RectTransform* view = ViewRect();
    RectTransform* parent = content->ParentRect();
    if (view && parent && parent != view) {
        Vector2 screenAt = parent->LocalToScreen(at);
        at = view->ScreenToLocal(screenAt);
    }
    return {at + content->Rect().Min(), at + content->Rect().Max()};
}

// The result is added to `position`. It is zero on an axis that is within limits or may not
// scroll, and on both when movement is unrestricted.
Vector2 ScrollRect::OffsetAt(Vector2 position) const {
    Bounds2 view = ViewBounds();
    Bounds2 content = ContentBounds(position);
    RectTransform* rect = Content.TryGet();
    Vector2 offset;
    if (!rect || MovementType == MovementTypes::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !Horizontal : !Vertical) continue;
        float vMin = axis == 0 ? view.Min.x : view.Min.y, vMax = axis == 0 ? view.Max.x : view.Max.y;
        float cMin = axis == 0 ? content.Min.x : content.Min.y,
              cMax = axis == 0 ? content.Max.x : content.Max.y;
        // Content smaller than the view rests at its top (or left) edge.
        float excess = (vMax - vMin) - (cMax - cMin);
        // Content 200 high in a view of 300 is treated as 300 high by lowering its bottom edge, so
        // it counts as in place when its top meets the view's top.
        if (excess > 0) {
            if (axis == 0)
                cMax += excess;
            else
                cMin -= excess;
        }
        float o = 0;
        // A gap at the low edge pushes the content back down or left: with the view at 0 to 400
        // and content at 20 to 520, the correction is -20.
        if (cMin > vMin)
            o = vMin - cMin;
        else if (cMax < vMax)
            o = vMax - cMax;
        (axis == 0 ? offset.x : offset.y) = o;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = Content.TryGet();
    if (!content) return;
    // An axis that may not scroll keeps its present value, whatever the caller worked out.
    if (!Horizontal) position.x = content->AnchoredPosition.x;
    if (!Vertical) position.y = content->AnchoredPosition.y;
    content->AnchoredPosition = position;
}

Vector2 ScrollRect::NormalizedPosition() const {
    RectTransform* content = Content.TryGet();
    if (!content) return {};
    Bounds2 view = ViewBounds();
    Bounds2 bounds = ContentBounds(content->AnchoredPosition);
    Vector2 result;
    // The room is how far the content can travel. Content of 1000 starting at -150 in a view of
    // 400 starting at 0 has 600 of room and gives 150 / 600 = 0.25. 0 means the low edges meet, 1
    // the high ones; without room the value stays 0.
    float room[2] = {bounds.Size().x - view.Size().x, bounds.Size().y - view.Size().y};
    if (room[0] > 0) result.x = (view.Min.x - bounds.Min.x) / room[0];
    if (room[1] > 0) result.y = (view.Min.y - bounds.Min.y) / room[1];
    return result;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* content = Content.TryGet();
    // A NaN would otherwise spread into the content's position.
    if (!content || std::isnan(value)) return;
    Bounds2 view = ViewBounds();
    Bounds2 bounds = ContentBounds(content->AnchoredPosition);
    float room = axis == 0 ? bounds.Size().x - view.Size().x : bounds.Size().y - view.Size().y;
    if (room <= 0) return;
    float current = axis == 0 ? view.Min.x - bounds.Min.x : view.Min.y - bounds.Min.y;
    // Inverse of NormalizedPosition: with 600 of room and the content at 150, a value of 0.5 asks
    // for 300, so the position drops by 150. The axis also loses its speed, or coasting would
    // carry it away from the value just set.
    float target = value * room;
    Vector2 position = content->AnchoredPosition;
    (axis == 0 ? position.x : position.y) -= target - current;
    content->AnchoredPosition = position;
    (axis == 0 ? Velocity.x : Velocity.y) = 0;
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    // A finger that lands on a coasting list stops it, as on a phone.
    Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    RectTransform* content = Content.TryGet();
    if (!view || !content) return;
    mDragging = true;
    // From where the finger went down, so the content stays under it once the drag is certain.
    mPointerStart = view->ScreenToLocal(data.PressPosition);
    mContentStart = content->AnchoredPosition;
    Velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    RectTransform* content = Content.TryGet();
    if (!mDragging || !view || !content) return;
    // Worked out from the start of the drag, not step by step, so the content comes back under the
    // finger after being held at a limit.
    Vector2 position = mContentStart + (view->ScreenToLocal(data.Position) - mPointerStart);
    Vector2 offset = OffsetAt(position);
    // First pulled fully back to the limit; Elastic then gives part of the stretch back. Dragged
    // 100 too far in a view of 400, the content ends about 48 past the edge.
    position = position + offset;
    if (MovementType == MovementTypes::Elastic) {
        Bounds2 bounds = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, bounds.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, bounds.Size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // Velocity is left as it is, so LateUpdate carries on from the speed of the drag.
    mDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = Content.TryGet();
    if (!content) return;
    Vector2 delta = data.ScrollDelta;
    delta.y = -delta.y; // the wheel turned up shows what is above
    // A list that scrolls one way also takes the wheel's other axis when that one turned further.
    if (Vertical && !Horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (Horizontal && !Vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = -delta.y;
    Vector2 position = content->AnchoredPosition + delta * ScrollSensitivity;
    // Only Clamped is corrected at once; Elastic may overshoot here and is drawn back by
    // LateUpdate.
    if (MovementType == MovementTypes::Clamped) position = position + OffsetAt(position);
    SetContentPosition(position);
    Velocity = {};
}

void ScrollRect::Start() {
    // Starting from the real position keeps the first speed measurement from seeing a jump.
    if (RectTransform* content = Content.TryGet()) mPrevPosition = content->AnchoredPosition;
    if (Scrollbar* bar = HorizontalScrollbar.TryGet())
        bar->ValueChanged.Add(*this, [this](float v) { SetNormalizedPosition(0, v); });
    if (Scrollbar* bar = VerticalScrollbar.TryGet())
        bar->ValueChanged.Add(*this, [this](float v) { SetNormalizedPosition(1, v); });
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.TryGet();
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 position = content->AnchoredPosition;
    Vector2 offset = OffsetAt(position);
    // Skipped while a finger holds the content, and when it is at rest within its limits.
    if (!mDragging && dt > 0 && (offset != Vector2::Zero() || Velocity != Vector2::Zero())) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? Velocity.x : Velocity.y;
            float& spring = axis == 0 ? mSpring.x : mSpring.y;
            float o = axis == 0 ? offset.x : offset.y;
            if (MovementType == MovementTypes::Elastic && o != 0) {
                // SmoothDamp works on the axis speed through `spring`, so a coasting list runs
                // into the spring without a sudden change of pace.
                spring = v;
                p = Mathf::SmoothDamp(p, p + o, spring, Elasticity, dt);
                v = spring;
                if (std::abs(p - (p + o)) < 0.01f) v = 0;
            } else if (Inertia) {
                // DecelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.25, a speed of 800 is 400 after half a second.
                v *= std::pow(DecelerationRate, dt);
                // Decay alone would never reach zero, so slow movement is cut off.
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The position has changed since `offset` was taken, so the limits are checked afresh.
        if (MovementType == MovementTypes::Clamped) position = position + OffsetAt(position);
        SetContentPosition(position);
    }
    if (mDragging && Inertia && dt > 0) {
        Vector2 fresh = (content->AnchoredPosition - mPrevPosition) / dt;
        // Blends the measured speed in gradually, a fifth of the way in a frame of 0.02 seconds,
        // so one uneven frame does not decide how the list coasts.
        Velocity = Vector2::Lerp(Velocity, fresh, dt * 10);
    }
    mPrevPosition = content->AnchoredPosition;
    UpdateScrollbars();
    Vector2 normalized = NormalizedPosition();
    // Comparing with the last reported value catches movement from every source, and a list at
    // rest stays silent.
    if (normalized != mLastNotified) {
        mLastNotified = normalized;
        ValueChanged.Invoke(normalized);
    }
}

void ScrollRect::UpdateScrollbars() {
    Bounds2 view = ViewBounds();
    RectTransform* content = Content.TryGet();
    if (!content) return;
    Bounds2 bounds = ContentBounds(content->AnchoredPosition);
    Vector2 normalized = NormalizedPosition();
    if (Scrollbar* bar = HorizontalScrollbar.TryGet()) {
        // The handle covers the visible share: a view of 400 over content of 1000 gives 0.4.
        // Content without width gives a full handle.
        bar->SetSize(bounds.Size().x > 0 ? Mathf::Clamp01(view.Size().x / bounds.Size().x) : 1.0f);
        bar->SetValue(normalized.x, false);
    }
    if (Scrollbar* bar = VerticalScrollbar.TryGet()) {
        bar->SetSize(bounds.Size().y > 0 ? Mathf::Clamp01(view.Size().y / bounds.Size().y) : 1.0f);
        bar->SetValue(normalized.y, false);
    }
}

void DescribeEnum(EnumTable<ScrollRect::MovementTypes>& values) {
    values.Add("Unrestricted", ScrollRect::MovementTypes::Unrestricted);
    values.Add("Elastic", ScrollRect::MovementTypes::Elastic);
    values.Add("Clamped", ScrollRect::MovementTypes::Clamped);
}

// Lists settings and references only; Velocity and the drag state are left out.
void ScrollRect::Describe(FieldTable<ScrollRect>& fields) {
    fields.Add("Content", &ScrollRect::Content);
    fields.Add("Viewport", &ScrollRect::Viewport);
    fields.Add("Horizontal", &ScrollRect::Horizontal);
    fields.Add("Vertical", &ScrollRect::Vertical);
    fields.Add("MovementType", &ScrollRect::MovementType);
    fields.Add("Elasticity", &ScrollRect::Elasticity);
    fields.Add("Inertia", &ScrollRect::Inertia);
    fields.Add("DecelerationRate", &ScrollRect::DecelerationRate);
    fields.Add("ScrollSensitivity", &ScrollRect::ScrollSensitivity);
    fields.Add("HorizontalScrollbar", &ScrollRect::HorizontalScrollbar);
    fields.Add("VerticalScrollbar", &ScrollRect::VerticalScrollbar);
}

} // namespace Engine
