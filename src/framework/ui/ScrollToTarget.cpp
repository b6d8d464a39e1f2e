/*
 * Eases a scroll view toward a normalized position frame by frame, and lands exactly on it once
 * within the tolerance.
 */
#include "framework/ui/ScrollToTarget.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Time.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <cmath>

namespace Vantle {

namespace {
float SmoothStep(float a, float b, float t) {
    t = Engine::Mathf::Clamp01(t);
    const float s = t * t * (3 - 2 * t);
    return a + (b - a) * s;
}
} // namespace

Engine::Task ScrollToTarget(Engine::ScrollRect& scrollRect, float target, float scrollSpeed,
                            float tolerance) {
    // The view may be destroyed between frames; the handle then turns false and the loop ends.
    Engine::Handle<Engine::ScrollRect> view(&scrollRect);
    co_await Engine::NextFrame();
    if (target < 0) co_return;
    while (view) {
        Engine::ScrollRect& scroll = view.Get();
        // Horizontal wins when both axes are enabled.
        const int axis = scroll.Horizontal ? 0 : scroll.Vertical ? 1 : -1;
        if (axis >= 0) {
            const float p = scroll.NormalizedPosition()[axis];
            if (std::abs(target - p) < tolerance) {
                scroll.SetNormalizedPosition(axis, target);
                co_return;
            }
            // Each frame eases afresh from the present position: at speed 5 and a 0.1 s frame, t
            // is 0.5 and half the remaining way is covered.
            scroll.SetNormalizedPosition(axis,
                                         SmoothStep(p, target, Engine::Time::DeltaTime() * scrollSpeed));
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Vantle
