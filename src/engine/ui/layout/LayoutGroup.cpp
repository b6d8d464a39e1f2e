/*
 * Holds what the layout groups share: picking the children that take part, turning the alignment
 * into fractions and writing a child's rectangle fields. It also measures an element for its
 * parent's group or a size fitter. That measuring calls the Measure of a group on the element, so
 * with nested linear groups the request travels down the tree and the totals come back up.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Engine {

// Relies on ChildAlignments listing three rows of three from the upper left. MiddleRight is 5: 5 %
// 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 upwards. Callers that place from the top use 1
// minus the vertical value.
float LayoutGroup::AlignmentFraction(int axis) const {
    int index = static_cast<int>(ChildAlignment);
    if (axis == 0) return static_cast<float>(index % 3) * 0.5f;
    int row = index / 3; // upper, middle, lower
    return 1.0f - static_cast<float>(row) * 0.5f;
}

// The list belongs to the group and the next call refills it, so a reference held across Measure
// sees it rebuilt.
std::vector<RectTransform*>& LayoutGroup::Children(RectTransform& self) {
    mChildren.clear();
    SceneObject& object = self.GetSceneObject();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.GetChild(i);
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        if (auto* element = child->GetComponent<LayoutElement>(); element && element->IgnoreLayout) continue;
        mChildren.push_back(rect);
    }
    return mChildren;
}

float LayoutGroup::CurrentSize(const RectTransform& child, int axis) {
    RectTransform* parent = child.ParentRect();
    Vector2 size = child.SizeWithin(parent ? parent->Rect() : UIRect{});
    return axis == 0 ? size.x : size.y;
}

// Both anchors go to the parent's top-left corner, which makes SizeDelta the size itself. The
// position is that of the pivot, with y up: left 10, top 20, size 100 by 40 and a centred pivot
// give (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, float width, float height) {
    child.AnchorMin = child.AnchorMax = {0, 1};
    child.SizeDelta = {width, height};
    child.AnchoredPosition = {left + child.Pivot.x * width, -top - (1 - child.Pivot.y) * height};
}

LayoutSizes LayoutSizes::Of(UISystem& system, RectTransform& rect, int axis, bool sizeFallback) {
    LayoutSizes sizes;
    bool known = false;
    SceneObject& object = rect.GetSceneObject();
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        sizes = group->Measure(system, rect, axis);
        known = true;
    } else if (auto* label = object.GetComponent<Label>(); label && label->Enabled()) {
        Vector2 size = label->PreferredSize(system, rect.Rect().Width);
        sizes.Preferred = axis == 0 ? size.x : size.y;
        known = true;
    }
    if (!known && sizeFallback)
        sizes.Min = sizes.Preferred = axis == 0 ? rect.Rect().Width : rect.Rect().Height;
    // Each value is overridden separately, and 0 counts as a real request.
    if (auto* element = object.GetComponent<LayoutElement>(); element && element->Enabled()) {
        float min = axis == 0 ? element->MinWidth : element->MinHeight;
        float preferred = axis == 0 ? element->PreferredWidth : element->PreferredHeight;
        float flexible = axis == 0 ? element->FlexibleWidth : element->FlexibleHeight;
        if (min >= 0) sizes.Min = min;
        if (preferred >= 0) sizes.Preferred = preferred;
        if (flexible >= 0) sizes.Flexible = flexible;
    }
    // LinearLayoutGroup passes these two to std::clamp, which needs them in order. A minimum of 50
    // over a label's preferred 30 gives a preferred 50.
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

void UIPadding::Describe(FieldTable<UIPadding>& fields) {
    fields.Add("Left", &UIPadding::Left);
    fields.Add("Right", &UIPadding::Right);
    fields.Add("Top", &UIPadding::Top);
    fields.Add("Bottom", &UIPadding::Bottom);
}

void DescribeEnum(EnumTable<ChildAlignments>& values) {
    // Must follow the order of the enumerators, since the index is cast to the value.
    const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                           "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        values.Add(names[i], static_cast<ChildAlignments>(i));
}

void LayoutGroup::Describe(FieldTable<LayoutGroup>& fields) {
    fields.Add("Padding", &LayoutGroup::Padding);
    fields.Add("ChildAlignment", &LayoutGroup::ChildAlignment);
}

} // namespace Engine
