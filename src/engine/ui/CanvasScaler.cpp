/*
 * Turns a screen size into pixels per canvas unit, or 1 when a size is zero or negative.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    float match = Mathf::Clamp01(MatchWidthOrHeight);
    float logWidth = std::log2(screenWidth / ReferenceResolution.x);
    float logHeight = std::log2(screenHeight / ReferenceResolution.y);
    // At 2560 by 720 on 1280 by 720 the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Describe(FieldTable<CanvasScaler>& fields) {
    fields.Add("ReferenceResolution", &CanvasScaler::ReferenceResolution);
    fields.Add("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight);
}

} // namespace Engine
