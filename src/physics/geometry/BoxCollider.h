/// An oriented box as the box-triangle test sees it: a size and a centre on an object placed by a
/// local-to-world matrix.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

struct BoxCollider {
    Engine::Vector3 Center;         ///< Local; the box-triangle test centres the box on its object.
    Engine::Vector3 Size{1, 1, 1};  ///< Local, full size.
    Engine::Matrix4x4 LocalToWorld; ///< The object's placement.
};

} // namespace Tandor
