/// The car body hull: a box with a smaller roof on top, 12 corners classed bottom, side or roof
/// so that ground friction can depend on which part of the body scrapes.
#pragma once

#include "physics/shapes/ConvexHullShape.h"

namespace Tandor {

class ChassisShape : public ConvexHullShape {
public:
    enum class VertexTypes { Bottom = 0, Side = 1, Roof = 2 };

    Engine::Vector3 ChassisSize{1, 1, 1}; ///< Metres, full size of the lower box.
    Engine::Vector2 RoofSize{0.5f, 0.5f}; ///< Metres: width along x, length along z.
    Engine::Vector3 RoofCenter{0, 1, 0};  ///< Local; must lie above the box top for a convex hull.

    Kinds Kind() const override { return Kinds::Chassis; }
    void RefreshConvexHull() override;
    /// A fixed table over corner indices: 0, 3, 4, 6 bottom; 1, 2, 5, 7 side; anything else roof.
    static VertexTypes ClassifyVertex(int index);

    static void Describe(Engine::FieldTable<ChassisShape>& fields) {
        fields.Base<ConvexHullShape>();
        fields.Add("ChassisSize", &ChassisShape::ChassisSize);
        fields.Add("RoofSize", &ChassisShape::RoofSize);
        fields.Add("RoofCenter", &ChassisShape::RoofCenter);
    }
};

} // namespace Tandor
