/// Scrolls a scroll view smoothly to a normalised position, a little further each frame.
#pragma once
#include "engine/scene/Task.h"

namespace Engine {
class ScrollRect;
}

namespace Vantle {

/// Waits a frame first; a negative target ends then without moving anything. Within `tolerance`
/// it snaps to the target and ends. `scrollSpeed` is per second of scaled time.
Engine::Task ScrollToTarget(Engine::ScrollRect& scrollRect, float target, float scrollSpeed, float tolerance);

} // namespace Vantle
