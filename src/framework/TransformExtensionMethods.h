/// Boxes carried between a transform's local space and the world.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace Tandor {

struct TransformExtensionMethods {
    /// The world box that holds the local box once transformed (rotation and scale included).
    static Engine::Bounds TransformBounds(const Engine::Transform& transform,
                                          const Engine::Bounds& localBounds) {
        return localBounds.Transformed(transform.LocalToWorldMatrix());
    }
    /// The local box that holds a world box.
    static Engine::Bounds InverseTransformBounds(const Engine::Transform& transform,
                                                 const Engine::Bounds& worldBounds) {
        return worldBounds.Transformed(transform.WorldToLocalMatrix());
    }
};

} // namespace Tandor
