/// One finger on the screen during a frame, the mouse included while its left button is held.
#pragma once

#include "engine/core/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;      ///< Small and stable while the finger is down; reused after it lifts.
    Vector2 Position;      ///< Screen pixels, origin at the bottom left, y up.
    Vector2 DeltaPosition; ///< Pixels moved since the previous frame.
    TouchPhase Phase = TouchPhase::Began;
    bool IsMouse = false; ///< The mouse standing in for a finger.
};

} // namespace Engine
