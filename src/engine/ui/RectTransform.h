/// The rectangle of a UI element inside its parent's: anchors, pivot, offset and size, resolved
/// to canvas units and to screen pixels by each layout pass. The object's transform adds its
/// local position (canvas units) and its x and y scale (about the pivot); rotation is not drawn.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {

/// A rectangle in a RectTransform's local space: origin at the pivot, y up.
struct UIRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= X && p.x <= XMax() && p.y >= Y && p.y <= YMax(); }
    bool operator==(const UIRect&) const = default;
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 AnchorMin{0.5f, 0.5f};  ///< Fractions of the parent's rectangle, 0 to 1.
    Vector2 AnchorMax{0.5f, 0.5f};  ///< Fractions of the parent's rectangle, 0 to 1.
    Vector2 Pivot{0.5f, 0.5f};      ///< Fractions of this rectangle; scaling happens about it.
    Vector2 AnchoredPosition{0, 0}; ///< Canvas units from the anchors' reference point.
    Vector2 SizeDelta{100, 100};    ///< Canvas units added to the anchors' span.

    /// Stretches to fill the parent less `inset` units on every side.
    void Stretch(float inset = 0);
    /// Anchors and pivot at one point of the parent, with a fixed size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, std::optional<Vector2> pivot = {});
    /// Moves the pivot without moving the rectangle on screen (a corner pinned for resizing).
    void SetPivotKeepingRect(Vector2 pivot);
    /// Sets the size along an axis, keeping the anchors; in canvas units.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The size these anchors and SizeDelta give inside a parent rectangle, in canvas units; unlike
    /// Rect() it needs no layout pass since the fields were set.
    Vector2 SizeWithin(const UIRect& parent) const {
        return {(AnchorMax.x - AnchorMin.x) * parent.Width + SizeDelta.x,
                (AnchorMax.y - AnchorMin.y) * parent.Height + SizeDelta.y};
    }
    /// The rectangle from the last layout, relative to the pivot, in canvas units.
    const UIRect& Rect() const { return mRect; }
    /// The rectangle on screen from the last layout, in pixels with y up.
    const PixelRect& ScreenRect() const { return mScreenRect; }
    /// Pixels per canvas unit on each axis (the canvas scale times every scale on the way down).
    Vector2 ScreenScale() const { return mScreenScale; }
    /// A screen point in pixels turned into this rectangle's local space (origin at the pivot).
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    /// The nearest RectTransform above this one, or null at a root.
    RectTransform* ParentRect() const;

    /// Set by layout whenever the resolved rectangle or its place on screen moved; whoever needs
    /// to react clears it.
    bool HasChanged = true;

    /// Resolves this rectangle within a parent whose local rectangle and screen mapping are given,
    /// and records where it landed. Called by layout passes.
    void Resolve(const UIRect& parentRect, Vector2 parentOrigin, Vector2 parentScale);
    /// Makes this the root of a canvas that covers a screen area, at `scale` pixels per unit.
    void ResolveAsRoot(const PixelRect& screen, float scale);
    Vector2 ScreenOrigin() const { return mScreenOrigin; }
    /// Where the pivot sits in the parent's local space, following AnchoredPosition at once
    /// (layout need not have run since it was set).
    Vector2 PositionInParent() const {
        return mPositionInParent + (AnchoredPosition - mResolvedAnchoredPosition);
    }

    static void Describe(FieldTable<RectTransform>& fields);

private:
    UIRect mRect;
    PixelRect mScreenRect;
    Vector2 mScreenOrigin; ///< Pixels of the pivot.
    Vector2 mScreenScale{1, 1};
    Vector2 mPositionInParent;
    Vector2 mResolvedAnchoredPosition;
};

} // namespace Engine
