/*
 * Builds the car body hull from its size settings and sorts corner indices into bottom, side and
 * roof.
 */
#include "physics/shapes/ChassisShape.h"

#include "physics/hull/HullShapes.h"

namespace Tandor {

void ChassisShape::RefreshConvexHull() {
    mConvexHull = HullShapes::Chassis(ChassisSize, RoofSize, RoofCenter);
}

// The table relies on the corner numbering of the built hull, so the two must change together.
ChassisShape::VertexTypes ChassisShape::ClassifyVertex(int index) {
    switch (index) {
    case 0:
    case 3:
    case 4:
    case 6:
        return VertexTypes::Bottom;
    case 1:
    case 2:
    case 5:
    case 7:
        return VertexTypes::Side;
    default:
        return VertexTypes::Roof;
    }
}

} // namespace Tandor
