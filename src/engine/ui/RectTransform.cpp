/*
 * Resolves anchors, pivot, offset and size into a local rectangle and its place on screen. A
 * layout pass starts with ResolveAsRoot on the canvas and hands each parent's rectangle, origin
 * and scale down to Resolve, so parents must be resolved before their children. Results are
 * cached, and the point conversions and hit test read that cache, which means they reflect the
 * last layout rather than fields set since.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Transform.h"

namespace Engine {

// With inset 10 the size delta is -20, and the position is 10 for a pivot of 0, 0 for 0.5 and -10
// for 1.
void RectTransform::Stretch(float inset) {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    // Offsets that inset every edge alike, whatever the pivot.
    AnchoredPosition = {inset * (1 - 2 * Pivot.x), inset * (1 - 2 * Pivot.y)};
    SizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, std::optional<Vector2> pivot) {
    AnchorMin = AnchorMax = anchor;
    // Without a pivot the anchor doubles as one, so anchor (1, 1) at position (0, 0) puts the
    // element's top right corner in the parent's.
    Pivot = pivot.value_or(anchor);
    AnchoredPosition = position;
    SizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    float parentSize = 0;
    if (RectTransform* parent = ParentRect())
        parentSize = a == 0 ? parent->mRect.Width : parent->mRect.Height;
    // SizeDelta is what the anchors' span does not supply: a size of 150 in a parent 400 wide with
    // anchors 0.25 to 0.75 gives 150 - 200 = -50. Without a parent rectangle the span counts as 0.
    float span = a == 0 ? AnchorMax.x - AnchorMin.x : AnchorMax.y - AnchorMin.y;
    (a == 0 ? SizeDelta.x : SizeDelta.y) = size - span * parentSize;
    (a == 0 ? mRect.Width : mRect.Height) = size;
}

void RectTransform::SetPivotKeepingRect(Vector2 pivot) {
    RectTransform* parent = ParentRect();
    UIRect parentRect = parent ? parent->Rect() : UIRect{};
    // Computed from the fields, so a size changed since the last layout is respected; the parent's
    // rectangle still comes from its last layout.
    Vector2 size = SizeWithin(parentRect);
    Vector3 scale = GetTransform().LocalScale();
    Vector2 d = pivot - Pivot;
    // The pivot moves across the (scaled) rectangle; the anchors' reference point moves with the
    // pivot across the anchors' span; the difference is made up in the anchored position.
    AnchoredPosition.x += d.x * size.x * scale.x - d.x * (AnchorMax.x - AnchorMin.x) * parentRect.Width;
    // For a rectangle 100 high with point anchors and scale 1, moving the pivot from 0.5 to 0
    // changes the position by -50, and the bottom edge stays put.
    AnchoredPosition.y += d.y * size.y * scale.y - d.y * (AnchorMax.y - AnchorMin.y) * parentRect.Height;
    Pivot = pivot;
}

// Ancestors without a RectTransform are skipped, not treated as the end of the chain.
RectTransform* RectTransform::ParentRect() const {
    for (SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
        if (auto* rect = p->GetComponent<RectTransform>()) return rect;
    return nullptr;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    // An axis scaled to 0 is treated as 1 to avoid dividing by zero.
    float sx = mScreenScale.x != 0 ? mScreenScale.x : 1, sy = mScreenScale.y != 0 ? mScreenScale.y : 1;
    return {(screen.x - mScreenOrigin.x) / sx, (screen.y - mScreenOrigin.y) / sy};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return {mScreenOrigin.x + local.x * mScreenScale.x, mScreenOrigin.y + local.y * mScreenScale.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return mRect.Contains(ScreenToLocal(screen));
}

void RectTransform::Resolve(const UIRect& parentRect, Vector2 parentOrigin, Vector2 parentScale) {
    Vector2 anchorLow{parentRect.X + AnchorMin.x * parentRect.Width,
                      parentRect.Y + AnchorMin.y * parentRect.Height};
    Vector2 anchorHigh{parentRect.X + AnchorMax.x * parentRect.Width,
                       parentRect.Y + AnchorMax.y * parentRect.Height};
    // In a parent 400 wide, anchors 0 to 1 with a size delta of -20 give 380; with pivot 0.5 the
    // local rectangle then runs from -190 to 190.
    Vector2 size{anchorHigh.x - anchorLow.x + SizeDelta.x, anchorHigh.y - anchorLow.y + SizeDelta.y};
    Vector2 reference{anchorLow.x + (anchorHigh.x - anchorLow.x) * Pivot.x,
                      anchorLow.y + (anchorHigh.y - anchorLow.y) * Pivot.y};
    // The transform's own position and scale come on top, so animation clips that move or
    // scale an object move or scale its rectangle too.
    Vector3 localPosition = GetTransform().LocalPosition();
    Vector2 pivotInParent{reference.x + AnchoredPosition.x + localPosition.x,
                          reference.y + AnchoredPosition.y + localPosition.y};
    UIRect rect{-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};

    Vector3 localScale = GetTransform().LocalScale();
    Vector2 origin{parentOrigin.x + pivotInParent.x * parentScale.x,
                   parentOrigin.y + pivotInParent.y * parentScale.y};
    Vector2 scale{parentScale.x * localScale.x, parentScale.y * localScale.y};
    // Compared before the old values are overwritten. The flag is only raised here, so a change
    // stays visible until its reader clears it.
    if (!(rect == mRect) || origin != mScreenOrigin || scale != mScreenScale) HasChanged = true;
    mRect = rect;
    mScreenOrigin = origin;
    mScreenScale = scale;
    mPositionInParent = pivotInParent;
    // Kept so that PositionInParent can add whatever AnchoredPosition has moved by since this
    // pass.
    mResolvedAnchoredPosition = AnchoredPosition;
    // A negative scale swaps the corners, so min and abs keep the screen rectangle's width and
    // height from going negative.
    Vector2 a = LocalToScreen(rect.Min()), b = LocalToScreen(rect.Max());
    mScreenRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::ResolveAsRoot(const PixelRect& screen, float scale) {
    if (scale <= 0) scale = 1;
    // Centred on the pivot: 1280 × 720 pixels at scale 2 become 640 × 360 units starting at (-320,
    // -180).
    UIRect rect{-0.5f * screen.Width / scale, -0.5f * screen.Height / scale, screen.Width / scale,
                screen.Height / scale};
    Vector2 origin{screen.X + screen.Width * 0.5f, screen.Y + screen.Height * 0.5f};
    if (!(rect == mRect) || origin != mScreenOrigin) HasChanged = true;
    // The root's layout fields are overwritten on each call, so values set on it by hand do not
    // last.
    AnchorMin = {0, 0};
    AnchorMax = {0, 0};
    Pivot = {0.5f, 0.5f};
    SizeDelta = rect.Size();
    mRect = rect;
    mScreenOrigin = origin;
    mScreenScale = {scale, scale};
    mScreenRect = screen;
}

void RectTransform::Describe(FieldTable<RectTransform>& fields) {
    fields.Add("AnchorMin", &RectTransform::AnchorMin);
    fields.Add("AnchorMax", &RectTransform::AnchorMax);
    fields.Add("Pivot", &RectTransform::Pivot);
    fields.Add("AnchoredPosition", &RectTransform::AnchoredPosition);
    fields.Add("SizeDelta", &RectTransform::SizeDelta);
}

} // namespace Engine
