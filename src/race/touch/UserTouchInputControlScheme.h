/// A player's own placement of the driving buttons, made in the layout designer and kept with the
/// menu state: four rectangles in this order: left steering, right steering, brake, accelerator.
#pragma once

#include <array>
#include <vector>

namespace Tandor {

struct UserTouchInputControlScheme {
    /// Canvas units; x and y give the lower-left corner relative to the centre of the button
    /// container's parent.
    struct Rect {
        float X = 0, Y = 0, Width = 0, Height = 0;
    };
    bool AutoAccelerate = true;
    Rect Left, Right, Brake, Accelerator;

    /// The sixteen numbers it is stored as: x, y, width, height of each rectangle in turn.
    std::array<float, 16> ToRaw() const;
    /// A short list leaves the rectangles it does not reach at zero.
    static UserTouchInputControlScheme FromRaw(const std::vector<float>& raw, bool autoAccelerate);
};

} // namespace Tandor
