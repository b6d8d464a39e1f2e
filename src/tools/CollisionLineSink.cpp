/*
 * Breaks the collision tools' shapes into straight segments and hands them to the renderer's debug
 * lines. The cube and sphere methods both draw through Line, so the drawing leaves this class in
 * one place.
 */
#include "tools/CollisionLineSink.h"

#include "engine/render/DebugDraw.h"

namespace Tandor::Tools {

void CollisionLineSink::Line(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) {
    Engine::DebugDraw::Line(from, to, color);
}

void CollisionLineSink::WireCube(const Engine::Matrix4x4& matrix, Engine::Vector3 center,
                                 Engine::Vector3 size, Engine::Color color) {
    Engine::Vector3 h = size * 0.5f;
    Engine::Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i choose the signs of x, y and z: corner 5, binary 101, is +x, −y,
        // +z.
        Engine::Vector3 local{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        // The centre is added before the matrix is applied, so centre and size are both in the
        // matrix's own space.
        corner[i] = matrix.MultiplyPoint3x4(center + local);
    }
    // The twelve edges join corners that differ in exactly one axis bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0) Line(corner[i], corner[i | bit], color);
}

void CollisionLineSink::WireSphere(Engine::Vector3 center, float radius, Engine::Color color) {
    constexpr int kSegments = 24;
    for (int axis = 0; axis < 3; ++axis) {
        Engine::Vector3 previous;
        // Runs one past the last segment, because point 24 falls on point 0 and closes the circle.
        // Point 0 only sets the start.
        for (int k = 0; k <= kSegments; ++k) {
            float a = Engine::Mathf::PI * 2.0f * static_cast<float>(k) / kSegments;
            float c = std::cos(a) * radius, s = std::sin(a) * radius;
            Engine::Vector3 p = axis == 0   ? Engine::Vector3(0, c, s)
                                : axis == 1 ? Engine::Vector3(c, 0, s)
                                            : Engine::Vector3(c, s, 0);
            p += center;
            if (k > 0) Line(previous, p, color);
            previous = p;
        }
    }
}

} // namespace Tandor::Tools
