/*
 * Gives a spline in world space, whole or one sample at a time; a spline already in world space is
 * returned untransformed.
 */
#include "track/SplineComponent.h"

#include "engine/scene/Transform.h"

namespace Tandor {

Engine::Spline SplineComponent::WorldSpline() const {
    if (Space == Spaces::World) return Spline;
    return Spline.Transformed(GetTransform().LocalToWorldMatrix());
}

Engine::SplineSample SplineComponent::EvaluateWorld(double percent) const {
    // Evaluates in the spline's own space and transforms just this sample, which spares
    // transforming the whole spline.
    Engine::SplineSample s = Spline.Evaluate(percent);
    if (Space == Spaces::World) return s;
    const Engine::Transform& t = GetTransform();
    s.Position = t.TransformPoint(s.Position);
    // Directions go through TransformDirection because the object's position must not shift them.
    s.Direction = t.TransformDirection(s.Direction);
    s.Normal = t.TransformDirection(s.Normal);
    s.Right = t.TransformDirection(s.Right);
    return s;
}

} // namespace Tandor
