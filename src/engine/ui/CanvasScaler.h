/// Sizes a root canvas for the screen: the layout is authored at a reference resolution, and the
/// scale blends between fitting the width and fitting the height.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution{1280, 720}; ///< Canvas units the layout is authored in.
    /// 0 fits the width, 1 fits the height; in between blends the two in log space, so that
    /// halfway is the geometric mean of both scales.
    float MatchWidthOrHeight = 0.5f;

    /// Pixels per canvas unit for a screen of this size in pixels.
    float ScaleFor(float screenWidth, float screenHeight) const;

    static void Describe(FieldTable<CanvasScaler>& fields);
};

} // namespace Engine
