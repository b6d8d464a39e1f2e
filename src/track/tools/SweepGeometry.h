/// Low-polygon geometry swept along a road spline: flat-shaded strips and closed profiles in the
/// spline's frame, and the rings they are made from.
#pragma once

#include "engine/core/MeshData.h"
#include "engine/core/Spline.h"

#include <functional>
#include <vector>

namespace Tandor {

struct SweepRing {
    Engine::Vector3 Position, Right, Up, Forward;
    float Width = 0;
    float Distance = 0; ///< World units from the spline's start.
};

class SweepGeometry {
public:
    /// Rings at most `spacing` apart, both ends included.
    static std::vector<SweepRing> Rings(const Engine::Spline& spline, float spacing);
    static Engine::Vector3 At(const SweepRing& ring, float x, float y) {
        return ring.Position + ring.Right * x + ring.Up * y;
    }

    using SpanColor = std::function<Engine::Color(int span)>;
    /// A strip facing up across [x0, x1] at height y. Negative widths are measured from the road's
    /// edges: x = -0.5 scaled by the ring's width is the left edge.
    static void Strip(Engine::MeshData& mesh, const std::vector<SweepRing>& rings, float x0, float x1,
                      float y, const SpanColor& color, bool relativeToWidth = false);
    /// A closed profile (corner loop in the ring's x-y, counter-clockwise seen from ahead) swept
    /// along the rings; `side` offsets the profile to the left (-1) or right (+1) road edge.
    static void Profile(Engine::MeshData& mesh, const std::vector<SweepRing>& rings,
                        const std::vector<Engine::Vector2>& loop, float side, const SpanColor& color,
                        bool capEnds = false);
    /// One flat-shaded quad; its front is the side of cross(b - a, c - a).
    static void Quad(Engine::MeshData& mesh, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c,
                     Engine::Vector3 d, Engine::Color color);
    /// A box in the mesh's space, flat shaded.
    static void Box(Engine::MeshData& mesh, const Engine::Matrix4x4& m, Engine::Vector3 size,
                    Engine::Color color);
    static void Cone(Engine::MeshData& mesh, Engine::Vector3 base, float radius, float height, int sides,
                     Engine::Color color, float turn = 0);
};

} // namespace Tandor
