/// Clips the element's children to its rectangle, for drawing and for hits alike.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class RectMask : public Component {
public:
    float Padding = 0; ///< Canvas units the clip sits inside the rectangle.
};

} // namespace Engine
