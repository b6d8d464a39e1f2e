/// The axis of least overlap found by the box-triangle test, and which feature gave it.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

struct MinSeparationInfo {
    enum class CollisionFeatureTypes { TriangleFace = 0, BoxFace = 1, Edge = 2 };

    Engine::Vector3 Axis; ///< In the box's space.
    float Distance = 0;
    int FeatureIndex = 0; ///< 0 the triangle's face, 1 to 3 the box's x, y, z faces, 4 to 12 an edge pair.

    CollisionFeatureTypes ReferenceFeature() const {
        return FeatureIndex == 0   ? CollisionFeatureTypes::TriangleFace
               : FeatureIndex <= 3 ? CollisionFeatureTypes::BoxFace
                                   : CollisionFeatureTypes::Edge;
    }
};

} // namespace Tandor
