/*
 * Lays children out along one main axis and sizes them across it, with the same code serving rows
 * and columns through mAxis. Measure adds up what the children ask for; Arrange compares that
 * total with the room it has, derives one growth factor and one flexible share, and applies them
 * to each child. Both read children through ChildSizes, so the totals and the placed sizes agree.
 */
#include "engine/ui/layout/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

LayoutSizes LinearLayoutGroup::ChildSizes(UISystem& system, RectTransform& child, int axis) const {
    // A child whose size the group leaves alone asks for exactly the size it has.
    LayoutSizes sizes = LayoutSizes::Of(system, child, axis, !Controls(axis));
    // Replaces the minimum and preferred size reported by a group, label or layout element; the
    // flexible share stays.
    if (!Controls(axis)) sizes.Min = sizes.Preferred = CurrentSize(child, axis);
    // Raises a share of 0 to 1 but keeps a larger one, so a child with 3 still gets three times as
    // much as its neighbours.
    if (Expands(axis)) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::Measure(UISystem& system, RectTransform& self, int axis) {
    auto& children = Children(self);
    float padding = axis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
    LayoutSizes total;
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(system, *child, axis);
        // Sizes add up along the main axis, while across it the largest child decides.
        if (axis == mAxis) {
            total.Min += s.Min;
            total.Preferred += s.Preferred;
            total.Flexible += s.Flexible;
        } else {
            total.Min = std::max(total.Min, s.Min);
            total.Preferred = std::max(total.Preferred, s.Preferred);
            total.Flexible = std::max(total.Flexible, s.Flexible);
        }
    }
    // The test also keeps size() - 1 from wrapping round when there are no children.
    if (axis == mAxis && children.size() > 1) {
        float gaps = Spacing * static_cast<float>(children.size() - 1);
        total.Min += gaps;
        total.Preferred += gaps;
    }
    total.Min += padding;
    total.Preferred += padding;
    return total;
}

void LinearLayoutGroup::Arrange(UISystem& system, RectTransform& self) {
    UIRect rect = self.Rect();
    // Measure first: it refills the child list.
    LayoutSizes along = Measure(system, self, mAxis);
    auto& children = Children(self);
    if (children.empty()) return;
    float inner[2] = {rect.Width - Padding.Left - Padding.Right, rect.Height - Padding.Top - Padding.Bottom};
    float available = inner[mAxis];
    // Measure counts the padding; the room compared against it here does not.
    float padding = mAxis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
    along.Min -= padding;
    along.Preferred -= padding;

    // Between the minimum and the preferred total the children grow alike; beyond it the flexible
    // ones share what is left.
    float minToPreferred = 0, extraPerFlex = 0;
    // Two children with minimum 50 and preferred 100 and a gap of 10 total 110 and 210. In a room
    // of 160 the factor is 50 / 100 = 0.5, so each gets 75. Below the total minimum it stays 0 and
    // the children overflow. The second test avoids dividing by zero.
    if (available < along.Preferred && along.Preferred > along.Min)
        minToPreferred = std::clamp((available - along.Min) / (along.Preferred - along.Min), 0.0f, 1.0f);
    else if (available >= along.Preferred)
        minToPreferred = 1;
    // With those children, a room of 310 and shares of 1 and 3, each share is worth 100 / 4 = 25,
    // giving sizes of 125 and 175.
    if (available > along.Preferred && along.Flexible > 0)
        extraPerFlex = (available - along.Preferred) / along.Flexible;

    float used = 0;
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(system, *child, mAxis);
        used += s.Min + (s.Preferred - s.Min) * minToPreferred + s.Flexible * extraPerFlex;
    }
    used += Spacing * static_cast<float>(children.size() - 1);
    float alongStart = (available - used) * (mAxis == 0 ? AlignmentFraction(0) : 1 - AlignmentFraction(1));
    // The flexible children have taken up the spare room, so there is nothing left to align.
    if (along.Flexible > 0 && available > along.Preferred) alongStart = 0;

    // When the children do not fit, they start at the padding and run over the far end, whatever
    // the alignment.
    float pos = std::max(0.0f, alongStart);
    int cross = 1 - mAxis;
    for (size_t n = 0; n < children.size(); ++n) {
        RectTransform& child = *children[ReverseArrangement ? children.size() - 1 - n : n];
        // Read before PlaceChild rewrites this child's fields, so it matches what the summing loop
        // above saw.
        LayoutSizes a = ChildSizes(system, child, mAxis);
        float sizeAlong = a.Min + (a.Preferred - a.Min) * minToPreferred + a.Flexible * extraPerFlex;
        float sizeCross;
        if (Controls(cross)) {
            LayoutSizes c = ChildSizes(system, child, cross);
            // A flexible child fills the room but never goes below its minimum. Others stay within
            // their own range: minimum 20 and preferred 50 give 50 in a room of 80 and 20 in a
            // room of 10.
            sizeCross =
                c.Flexible > 0 ? std::max(inner[cross], c.Min) : std::clamp(inner[cross], c.Min, c.Preferred);
        } else {
            sizeCross = CurrentSize(child, cross);
        }
        float crossOffset =
            (inner[cross] - sizeCross) * (cross == 0 ? AlignmentFraction(0) : 1 - AlignmentFraction(1));
        float width = mAxis == 0 ? sizeAlong : sizeCross;
        float height = mAxis == 0 ? sizeCross : sizeAlong;
        float left = Padding.Left + (mAxis == 0 ? pos : crossOffset);
        float top = Padding.Top + (mAxis == 0 ? crossOffset : pos);
        PlaceChild(child, left, top, width, height);
        pos += sizeAlong + Spacing;
    }
}

void LinearLayoutGroup::Describe(FieldTable<LinearLayoutGroup>& fields) {
    fields.Base<LayoutGroup>();
    fields.Add("Spacing", &LinearLayoutGroup::Spacing);
    fields.Add("ChildControlWidth", &LinearLayoutGroup::ChildControlWidth);
    fields.Add("ChildControlHeight", &LinearLayoutGroup::ChildControlHeight);
    fields.Add("ChildForceExpandWidth", &LinearLayoutGroup::ChildForceExpandWidth);
    fields.Add("ChildForceExpandHeight", &LinearLayoutGroup::ChildForceExpandHeight);
    fields.Add("ReverseArrangement", &LinearLayoutGroup::ReverseArrangement);
}

} // namespace Engine
