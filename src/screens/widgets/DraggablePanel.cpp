/*
 * Moves a panel, or resizes it by one of four corner handles, in grid steps and within its parent.
 * OnPointerDown settles which of the two a drag does by setting mResizeDirection, and OnDrag then
 * applies whole steps. Bounds and panel box are both measured from the parent's centre, which lets
 * ClampIntoBounds compare them directly. mChanged asks Update for a full re-snap, raised at the
 * start and after each drag.
 */
#include "screens/widgets/DraggablePanel.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/PlayablesController.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Vector2;

void DraggablePanel::Start() {
    mTarget = _targetPanel ? &_targetPanel.Get() : GetComponent<Engine::RectTransform>();
    mParent = mTarget ? mTarget->ParentRect() : nullptr;
    mCanvas = GetSceneObject().GetComponentInParent<Engine::Canvas>();
    const Engine::Handle<Engine::RectTransform>* handles[] = {&_resizeTopLeft, &_resizeTopRight,
                                                              &_resizeBottomLeft, &_resizeBottomRight};
    // The order of the handles must match the corners in OnPointerDown, which uses the same index
    // into mHandlePlayers.
    for (size_t i = 0; i < 4; ++i)
        mHandlePlayers[i] =
            *handles[i] ? (*handles[i])->GetComponentInChildren<Vantle::PlayablesController>() : nullptr;
    mChanged = true;
}

float DraggablePanel::Scale() const {
    // Falling back to 1 keeps the division in OnDrag away from zero.
    return mCanvas && mCanvas->ScaleFactor() > 0 ? mCanvas->ScaleFactor() : 1;
}

float DraggablePanel::GridStep() const {
    return std::floor(_gridSizePixels * Scale());
}

// Halves go to the even step, so a value halfway between two lines does not drift one way.
Vector2 DraggablePanel::Snap(Vector2 value) const {
    float g = GridStep();
    // A step rounded down to 0 means no grid, and it must not reach the division below.
    if (g <= 0) return value;
    // With a step of 10, 25 becomes 20 and 35 becomes 40.
    return {std::nearbyint(value.x / g) * g, std::nearbyint(value.y / g) * g};
}

void DraggablePanel::ComputeBounds() {
    Vector2 parentSize = mParent ? mParent->Rect().Size() : Vector2{};
    float g = GridStep();
    Vector2 half = Snap(parentSize * 0.5f);
    // A half that snapped outward would let the rectangle hang over the parent's edge.
    if (g > 0) {
        // For a parent 110 wide and a step of 20, the half of 55 snaps to 60; twice that is too
        // wide, so it drops to 40 and the bounds run from -40 to 40.
        while (half.x * 2 > parentSize.x && half.x > 0)
            half.x -= g;
        while (half.y * 2 > parentSize.y && half.y > 0)
            half.y -= g;
    }
    half = Snap(half);
    mMaximumGridRect = {-half, half};
}

// Needs a target; the callers check for it. In a parent 200 wide, an anchor at 0 lies at -100;
// with a position of 60, a size of 40 and a pivot of 0.5, the box runs from -60 to -20.
DraggablePanel::Box DraggablePanel::TargetBox() const {
    Vector2 parentSize = mParent ? mParent->Rect().Size() : Vector2{};
    Vector2 anchorRef = Vector2::Scale(mTarget->AnchorMin - Vector2{0.5f, 0.5f}, parentSize);
    Vector2 size = mTarget->SizeWithin(mParent ? mParent->Rect() : Engine::UIRect{});
    Vector2 min = anchorRef + mTarget->AnchoredPosition - Vector2::Scale(mTarget->Pivot, size);
    return {min, min + size};
}

void DraggablePanel::ClampIntoBounds() {
    Box box = TargetBox();
    Vector2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        float lo = mMaximumGridRect.Min[axis], hi = mMaximumGridRect.Max[axis];
        float min = box.Min[axis], size = box.Max[axis] - box.Min[axis];
        // A panel larger than the bounds is aligned to their low edge, which also keeps the limits
        // of std::clamp in order. Within -40 to 40, a panel of 30 starting at 25 is moved back to
        // 10.
        float wanted = size > hi - lo ? lo : std::clamp(min, lo, hi - size);
        shift[axis] = wanted - min;
    }
    // Adding the shift moves the box by the same amount whatever the anchors and pivot are.
    mTarget->AnchoredPosition = mTarget->AnchoredPosition + shift;
}

void DraggablePanel::Resnap() {
    _minimumSize = Snap(_minimumSize);
    ComputeBounds();
    mTarget->SizeDelta = Snap(mTarget->SizeDelta);
    mTarget->AnchoredPosition = Snap(mTarget->AnchoredPosition);
    // Clamping comes last because the new size and position both move the edges.
    ClampIntoBounds();
    mChanged = false;
}

void DraggablePanel::Update() {
    // A parent not laid out yet has no size to fit into: wait for it.
    if (mTarget && mChanged && mParent && mParent->Rect().Width > 0 && mParent->Rect().Height > 0) Resnap();
}

void DraggablePanel::OnPointerDown(Engine::PointerEventData& data) {
    if (!mTarget) return;
    mTarget->GetSceneObject().SetAsLastSibling();
    // Stays zero when no handle is hit, and OnDrag then moves the panel instead of resizing it.
    mResizeDirection = {};
    struct Corner {
        const Engine::Handle<Engine::RectTransform>* Handle;
        Vector2 Pivot, Direction;
    };
    // Each direction holds the signs that turn an outward drag into growth: at the top left, a
    // drag of (-20, 10) adds (20, 10) to the size.
    const Corner corners[] = {{&_resizeTopLeft, {1, 0}, {-1, 1}},
                              {&_resizeTopRight, {0, 0}, {1, 1}},
                              {&_resizeBottomLeft, {1, 1}, {-1, -1}},
                              {&_resizeBottomRight, {0, 1}, {1, -1}}};
    for (size_t i = 0; i < 4; ++i) {
        const Corner& corner = corners[i];
        if (!*corner.Handle || !(*corner.Handle)->ContainsScreenPoint(data.Position)) continue;
        // The opposite corner stays put while this one follows the finger.
        mTarget->SetPivotKeepingRect(corner.Pivot);
        mResizeDirection = corner.Direction;
        if (mHandlePlayers[i]) mHandlePlayers[i]->Play(PressedAnimation);
    }
    mChanged = false;
}

void DraggablePanel::OnPointerUp(Engine::PointerEventData&) {
    // Playing the idle clip on all handles saves remembering which one was pressed.
    PlayAll(IdleAnimation);
}

void DraggablePanel::PlayAll(const std::string& clip) {
    for (Vantle::PlayablesController* player : mHandlePlayers)
        if (player) player->Play(clip);
}

void DraggablePanel::OnDrag(Engine::PointerEventData& data) {
    if (!mTarget) return;
    // What is dragged accumulates until it makes a whole step, so slow drags still move.
    mUnappliedDelta = mUnappliedDelta + data.Delta / Scale();
    // With a step of 10, a first delta of 3 does nothing; a second makes 6, which snaps to a move
    // of 10.
    Vector2 snapped = Snap(mUnappliedDelta);
    if (snapped.x == 0 && snapped.y == 0) return;
    mUnappliedDelta = {};
    ComputeBounds(); // the parent may have been resized since the last re-snap
    if (mResizeDirection.x != 0 || mResizeDirection.y != 0) {
        Vector2 boundsSize = mMaximumGridRect.Max - mMaximumGridRect.Min;
        Vector2 size = mTarget->SizeDelta + Vector2::Scale(snapped, mResizeDirection);
        // The lower limit gives way when the parent is too small: a minimum of 100 in bounds of 80
        // yields 80, and std::clamp never gets a low limit above the high one.
        for (int axis = 0; axis < 2; ++axis)
            size[axis] =
                std::clamp(size[axis], std::min(_minimumSize[axis], boundsSize[axis]), boundsSize[axis]);
        mTarget->SizeDelta = size;
    } else {
        mTarget->AnchoredPosition = mTarget->AnchoredPosition + snapped;
    }
    ClampIntoBounds();
    mIsDragging = true;
    mChanged = false;
}

void DraggablePanel::OnEndDrag(Engine::PointerEventData&) {
    // Update then re-snaps size and position together, and movement short of a step is dropped.
    mChanged = true;
    mIsDragging = false;
    mUnappliedDelta = {};
}

void DraggablePanel::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // These strings match the names under which Describe lists the four handles.
    for (const char* field : {"ResizeTopLeft", "ResizeTopRight", "ResizeBottomLeft", "ResizeBottomRight"})
        needs.Clip(IdleAnimation, field).Clip(PressedAnimation, field);
}

void DraggablePanel::Describe(Engine::FieldTable<DraggablePanel>& fields) {
    fields.Add("GridSizePixels", &DraggablePanel::_gridSizePixels);
    fields.Add("MinimumSize", &DraggablePanel::_minimumSize);
    fields.Add("TargetPanel", &DraggablePanel::_targetPanel);
    fields.Add("ResizeTopLeft", &DraggablePanel::_resizeTopLeft);
    fields.Add("ResizeTopRight", &DraggablePanel::_resizeTopRight);
    fields.Add("ResizeBottomLeft", &DraggablePanel::_resizeBottomLeft);
    fields.Add("ResizeBottomRight", &DraggablePanel::_resizeBottomRight);
    fields.Add("IdleAnimation", &DraggablePanel::IdleAnimation);
    fields.Add("PressedAnimation", &DraggablePanel::PressedAnimation);
}

} // namespace Tandor
