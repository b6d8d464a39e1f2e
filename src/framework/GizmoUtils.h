/// Editor drawing of arrows; the game's builds draw nothing.
#pragma once

#include "engine/core/Math.h"

namespace Vantle {

class GizmoUtils {
public:
    static void DrawArrow(Engine::Vector3 from, Engine::Vector3 to, float width, float headSize) {
        DrawArrow(from, to, width, headSize, Engine::Vector3::Up());
    }
    static void DrawArrow(Engine::Vector3, Engine::Vector3, float, float, Engine::Vector3) {}
};

} // namespace Vantle
