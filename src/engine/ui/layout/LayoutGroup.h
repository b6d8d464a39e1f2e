/// Base of the components that place their children: padding, spacing and alignment, and the
/// pass that runs before the children are resolved, so a rebuild is one walk down the tree.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/LayoutSizes.h"

#include <vector>

namespace Engine {

class RectTransform;

struct UIPadding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0; ///< Canvas units.
    static void Describe(FieldTable<UIPadding>& fields);
};

enum class ChildAlignments {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

void DescribeEnum(EnumTable<ChildAlignments>& values);

class LayoutGroup : public Component {
public:
    UIPadding Padding;
    ChildAlignments ChildAlignment = ChildAlignments::UpperLeft;

    /// Sets the anchors, position and size of the children that take part.
    virtual void Arrange(UISystem& system, RectTransform& self) = 0;
    /// What the group needs along an axis to hold its children.
    virtual LayoutSizes Measure(UISystem& system, RectTransform& self, int axis) = 0;

    static void Describe(FieldTable<LayoutGroup>& fields);

protected:
    /// Fraction (0 left or bottom, 1 right or top) that spare room is put before the children.
    float AlignmentFraction(int axis) const;
    /// The active children that take part, reused between calls.
    std::vector<RectTransform*>& Children(RectTransform& self);
    /// The size a child has now along an axis, from its fields (it may not have been resolved yet).
    static float CurrentSize(const RectTransform& child, int axis);
    /// Puts a child's rectangle at `left`, `top` (from the parent's top-left corner) with a size.
    static void PlaceChild(RectTransform& child, float left, float top, float width, float height);

private:
    std::vector<RectTransform*> mChildren;
};

} // namespace Engine
