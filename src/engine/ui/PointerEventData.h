/// What the input module knows about one pointer (a finger, the mouse, or keys holding a finger)
/// when it tells a UI element about it.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

class SceneObject;

struct PointerEventData {
    int PointerId = 0;     ///< The finger's id, or −1 for the mouse hovering with no button.
    Vector2 Position;      ///< Screen pixels, y up.
    Vector2 Delta;         ///< Pixels moved since the last event of this pointer.
    Vector2 PressPosition; ///< Where it went down.
    Vector2 ScrollDelta;   ///< Wheel steps; positive y scrolls up.
    float PressTime = 0;   ///< Unscaled seconds when it went down.
    bool Dragging = false;
    /// Set by a handler that takes the event, so that nothing below it is told.
    bool Used = false;
    SceneObject* PressTarget = nullptr; ///< The element that took the press, if any.
};

} // namespace Engine
