/// A spline carried by a scene object: the navigation line of a track or the short road line of a
/// segment. Points are kept in world space or in the object's own space.
#pragma once

#include "engine/core/Spline.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Tandor {

class SplineComponent : public Engine::Component {
public:
    enum class Spaces { World = 0, Local = 1 };

    Engine::Spline Spline;
    Spaces Space = Spaces::World;

    /// The spline in world space: as stored for `World`, carried by the transform for `Local`.
    Engine::Spline WorldSpline() const;
    /// A sample in world space at a percent in [0, 1].
    Engine::SplineSample EvaluateWorld(double percent) const;

    static void Describe(Engine::FieldTable<SplineComponent>& fields) {
        fields.Add("Spline", &SplineComponent::Spline);
        fields.Add("Space", &SplineComponent::Space);
    }
};

} // namespace Tandor
