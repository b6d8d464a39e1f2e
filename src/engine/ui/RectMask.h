/// Clips the element's children to its rectangle, for drawing and for hits alike.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectMask : public Component {
public:
    float Padding = 0; ///< Canvas units the clip sits inside the rectangle.

    static void Describe(FieldTable<RectMask>& fields) { fields.Add("Padding", &RectMask::Padding); }
};

} // namespace Engine
