/// The sizes an element asks of a layout group along one axis, and how they are read.
#pragma once

namespace Engine {

class RectTransform;
class UISystem;

struct LayoutSizes {
    float Min = 0;       ///< Canvas units.
    float Preferred = 0; ///< Canvas units, at least Min.
    float Flexible = 0;  ///< Share of the room beyond the preferred sizes.

    /// What `rect` asks for along axis 0 (width) or 1 (height): its layout element's values, else
    /// its own layout group's, else its label's text, else its current size (when `sizeFallback`).
    static LayoutSizes Of(UISystem& system, RectTransform& rect, int axis, bool sizeFallback);
};

} // namespace Engine
