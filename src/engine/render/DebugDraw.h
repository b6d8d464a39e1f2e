/// Lines drawn over the scene for debugging, from anywhere, for one frame or for a while.
#pragma once

#include "engine/render/pipeline/RenderFrame.h"

namespace Engine {

class DebugDraw {
public:
    /// When off, every call returns at once and nothing is kept.
    static inline bool Enabled = true;

    /// Shown for `duration` seconds, or for the next rendered frame when 0.
    static void Line(Vector3 from, Vector3 to, Color color = Color::White(), float duration = 0);
    static void Ray(Vector3 origin, Vector3 direction, Color color = Color::White(), float duration = 0);
    static void Box(const Bounds& box, Color color = Color::White(), float duration = 0);
    static void Cross(Vector3 at, float size, Color color = Color::White(), float duration = 0);

    /// Appends the live lines to a frame's line list.
    static void CollectInto(std::vector<DebugLineVertex>& lines);
    /// Ages the lines by `deltaTime`, dropping those whose time is up (one-frame lines included).
    static void Advance(float deltaTime);
    static void Clear();
    static size_t LineCount();
};

} // namespace Engine
