/*
 * Computes the pivot change and the clamping, and writes the results straight into the given
 * transform.
 */
#include "framework/ui/RectUtils.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Transform.h"

namespace Vantle {

void RectTransformUtils::SetPivot(Engine::RectTransform& transform, Engine::Vector2 pivot) {
    const Engine::Vector2 size = transform.Rect().Size();
    const Engine::Vector2 d{(pivot.x - transform.Pivot.x) * size.x, (pivot.y - transform.Pivot.y) * size.y};
    Engine::Transform& t = transform.GetTransform();
    // Taken before the pivot changes. Going from 0 to 0.5 on a width of 100 shifts the position by
    // 50 local units.
    const Engine::Vector3 p = t.Position() + t.TransformVector({d.x, d.y, 0});
    transform.Pivot = pivot;
    t.SetPosition(p);
}

void RectTransformUtils::ClampToBounds(Engine::RectTransform& transform, const Engine::UIRect& bounds) {
    const Engine::UIRect& rect = transform.Rect();
    const Engine::Vector2 lower = bounds.Min() - rect.Min();
    const Engine::Vector2 upper = bounds.Max() - rect.Max();
    const Engine::Vector2 current = transform.AnchoredPosition;
    // With bounds 0 to 100 and a rectangle from -10 to 10, the position may run from 10 to 90. The
    // size test keeps std::clamp from getting a lower limit above the upper, which is undefined.
    const float x = bounds.Width >= rect.Width ? std::clamp(current.x, lower.x, upper.x) : lower.x;
    const float y = bounds.Height >= rect.Height ? std::clamp(current.y, lower.y, upper.y) : lower.y;
    transform.AnchoredPosition = {x, y};
}

} // namespace Vantle
