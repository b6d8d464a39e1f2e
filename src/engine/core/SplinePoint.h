/// One control point of a Bézier spline: where the curve passes, and the handles that shape it.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

template <class T>
class FieldTable;
template <class E>
class EnumTable;

struct SplinePoint {
    /// How an editor keeps the two handles in step when one moves; evaluation ignores it.
    enum class Kinds {
        Smooth, ///< handles mirrored through the point
        Broken  ///< handles independent
    };
    friend void DescribeEnum(EnumTable<Kinds>& kinds);

    Kinds Kind = Kinds::Smooth;
    Vector3 Position;
    /// Absolute positions of the handles, in the spline's space. The incoming handle shapes the
    /// segment that ends here, the outgoing one the segment that starts here; a handle on the
    /// point itself leaves the curve's direction to the far handles.
    Vector3 InHandle;
    Vector3 OutHandle;
    Vector3 Normal = Vector3::Up(); ///< The road's up at this point; need not be unit or exact.
    float Width = 1;                ///< World units across.
    Engine::Color Color = Engine::Color::White();

    SplinePoint() = default;
    SplinePoint(Vector3 position, Vector3 inHandle, Vector3 outHandle, Vector3 normal = Vector3::Up(),
                float width = 1, Engine::Color color = Engine::Color::White(), Kinds kind = Kinds::Broken)
        : Kind(kind), Position(position), InHandle(inHandle), OutHandle(outHandle), Normal(normal),
          Width(width), Color(color) {}

    /// A smooth point whose outgoing handle is `position + tangent`, the incoming one mirrored.
    static SplinePoint Smooth(Vector3 position, Vector3 tangent, Vector3 normal = Vector3::Up(),
                              float width = 1) {
        SplinePoint p(position, position - tangent, position + tangent, normal, width);
        p.Kind = Kinds::Smooth;
        return p;
    }

    static void Describe(FieldTable<SplinePoint>& fields);
};

} // namespace Engine
