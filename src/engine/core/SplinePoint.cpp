/*
 * Registers the control point's fields and the names of its kinds in the tables that describe
 * them.
 */
#include "engine/core/SplinePoint.h"

#include "engine/core/fields/FieldTable.h"

namespace Engine {

void DescribeEnum(EnumTable<SplinePoint::Kinds>& kinds) {
    // The table gets just the kinds added here, so a new enumerator needs its own line.
    kinds.Add("Smooth", SplinePoint::Kinds::Smooth);
    kinds.Add("Broken", SplinePoint::Kinds::Broken);
}

void SplinePoint::Describe(FieldTable<SplinePoint>& fields) {
    fields.Add("Kind", &SplinePoint::Kind);
    fields.Add("Position", &SplinePoint::Position);
    fields.Add("InHandle", &SplinePoint::InHandle);
    fields.Add("OutHandle", &SplinePoint::OutHandle);
    fields.Add("Normal", &SplinePoint::Normal);
    fields.Add("Width", &SplinePoint::Width);
    fields.Add("Color", &SplinePoint::Color);
}

} // namespace Engine
