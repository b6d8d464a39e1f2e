/*
 * Converts a button layout to and from a flat list of floats. Both directions walk the rectangles
 * in the same order, which must match for stored layouts to load; AutoAccelerate is not in the
 * list and travels separately.
 */
#include "race/touch/UserTouchInputControlScheme.h"

#include <cstddef>

namespace Tandor {

std::array<float, 16> UserTouchInputControlScheme::ToRaw() const {
    std::array<float, 16> raw{};
    const Rect* rects[] = {&Left, &Right, &Brake, &Accelerator};
    for (std::size_t i = 0; i < 4; ++i) {
        raw[i * 4 + 0] = rects[i]->X;
        raw[i * 4 + 1] = rects[i]->Y;
        raw[i * 4 + 2] = rects[i]->Width;
        raw[i * 4 + 3] = rects[i]->Height;
    }
    return raw;
}

UserTouchInputControlScheme UserTouchInputControlScheme::FromRaw(const std::vector<float>& raw,
                                                                 bool autoAccelerate) {
    UserTouchInputControlScheme scheme;
    scheme.AutoAccelerate = autoAccelerate;
    Rect* rects[] = {&scheme.Left, &scheme.Right, &scheme.Brake, &scheme.Accelerator};
    // Rectangle i needs (i + 1) * 4 numbers, so a list of 10 fills left and right and ignores the
    // last two.
    for (std::size_t i = 0; i < 4 && raw.size() >= (i + 1) * 4; ++i)
        *rects[i] = Rect{raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]};
    return scheme;
}

} // namespace Tandor
