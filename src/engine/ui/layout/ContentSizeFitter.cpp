/*
 * Turns an element's measured minimum or preferred size into the SizeDelta that produces it, one
 * axis at a time.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutSizes.h"

namespace Engine {

void ContentSizeFitter::Fit(UISystem& system, RectTransform& rect, const UIRect& parent) const {
    for (int axis = 0; axis < 2; ++axis) {
        FitModes mode = axis == 0 ? HorizontalFit : VerticalFit;
        if (mode == FitModes::Unconstrained) continue;
        // With the fallback off, an element with no enabled group, label or layout element
        // measures 0 and collapses on this axis. A label alone reports no minimum, so MinSize
        // gives 0 for it too.
        LayoutSizes sizes = LayoutSizes::Of(system, rect, axis, false);
        float size = mode == FitModes::MinSize ? sizes.Min : sizes.Preferred;
        // The size is the span between the anchors plus SizeDelta, so the span comes off first:
        // anchors 0 to 1 in a parent 300 wide and a wanted 120 give 120 - 300 = -180.
        float span = axis == 0 ? (rect.AnchorMax.x - rect.AnchorMin.x) * parent.Width
                               : (rect.AnchorMax.y - rect.AnchorMin.y) * parent.Height;
        (axis == 0 ? rect.SizeDelta.x : rect.SizeDelta.y) = size - span;
    }
}

void DescribeEnum(EnumTable<ContentSizeFitter::FitModes>& values) {
    values.Add("Unconstrained", ContentSizeFitter::FitModes::Unconstrained);
    values.Add("MinSize", ContentSizeFitter::FitModes::MinSize);
    values.Add("PreferredSize", ContentSizeFitter::FitModes::PreferredSize);
}

void ContentSizeFitter::Describe(FieldTable<ContentSizeFitter>& fields) {
    fields.Add("HorizontalFit", &ContentSizeFitter::HorizontalFit);
    fields.Add("VerticalFit", &ContentSizeFitter::VerticalFit);
}

} // namespace Engine
