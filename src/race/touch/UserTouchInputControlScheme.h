/// A player's own placement of the driving buttons, made in the layout designer and kept with the
/// menu state.
#pragma once

#include "engine/core/fields/FieldTable.h"

namespace Tandor {

/// A button's place: canvas units, x and y giving the lower-left corner relative to the centre of
/// the button container's parent.
struct TouchRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TouchRect&) const = default;
    static void Describe(Engine::FieldTable<TouchRect>& fields);
};

struct UserTouchInputControlScheme {
    bool AutoAccelerate = true;
    TouchRect Left, Right, Brake, Accelerator;
    bool operator==(const UserTouchInputControlScheme&) const = default;
    static void Describe(Engine::FieldTable<UserTouchInputControlScheme>& fields);
};

} // namespace Tandor
