/// Small helpers for rectangles in the convention where y grows downward (the top edge is the
/// smallest y), and for rect transforms.
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Vantle {

struct RectUtils {
    static Engine::Vector2 TopLeft(const Engine::UIRect& r) { return {r.X, r.Y}; }
    static Engine::Vector2 TopRight(const Engine::UIRect& r) { return {r.XMax(), r.Y}; }
    static Engine::Vector2 BottomLeft(const Engine::UIRect& r) { return {r.X, r.YMax()}; }
    static Engine::Vector2 BottomRight(const Engine::UIRect& r) { return {r.XMax(), r.YMax()}; }
    static Engine::UIRect ShrinkSizeBy(const Engine::UIRect& r, float x, float y) {
        return {r.X + x, r.Y + y, r.Width - 2 * x, r.Height - 2 * y};
    }
    /// About `pivotPoint`: each edge is scaled in turn, the opposite one kept.
    static Engine::UIRect ScaleSizeBy(const Engine::UIRect& r, Engine::Vector2 scale,
                                      Engine::Vector2 pivotPoint) {
        float xMin = (r.X - pivotPoint.x) * scale.x, xMax = (r.XMax() - pivotPoint.x) * scale.x;
        float yMin = (r.Y - pivotPoint.y) * scale.y, yMax = (r.YMax() - pivotPoint.y) * scale.y;
        return {xMin + pivotPoint.x, yMin + pivotPoint.y, xMax - xMin, yMax - yMin};
    }
    static Engine::UIRect ScaleSizeBy(const Engine::UIRect& r, Engine::Vector2 scale) {
        return ScaleSizeBy(r, scale, r.Center());
    }
    static Engine::UIRect ScaleSizeBy(const Engine::UIRect& r, float scale) {
        return ScaleSizeBy(r, {scale, scale});
    }
    static Engine::UIRect ScaleSizeBy(const Engine::UIRect& r, float scale, Engine::Vector2 pivotPoint) {
        return ScaleSizeBy(r, {scale, scale}, pivotPoint);
    }
};

struct RectTransformUtils {
    /// Moves the pivot and the position together, so the rectangle stays where it is on screen.
    static void SetPivot(Engine::RectTransform& transform, Engine::Vector2 pivot);
    /// Moves the anchored position so that the rectangle stays inside `bounds` (same coordinates as
    /// the anchored position); one wider than the bounds is put on their minimum edge.
    static void ClampToBounds(Engine::RectTransform& transform, const Engine::UIRect& bounds);
    static void ClampToBounds(Engine::RectTransform& transform, const Engine::RectTransform& other) {
        ClampToBounds(transform, other.Rect());
    }
};

} // namespace Vantle
