/// Places children in a row or a column, sizing them from what they ask for when told to.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0; ///< Canvas units between children.
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    /// Children share the room left beyond their preferred sizes even without flexible sizes.
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;
    bool ReverseArrangement = false;

    void Arrange(UISystem& system, RectTransform& self) override;
    LayoutSizes Measure(UISystem& system, RectTransform& self, int axis) override;

    static void Describe(FieldTable<LinearLayoutGroup>& fields);

protected:
    explicit LinearLayoutGroup(int axis) : mAxis(axis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? ChildControlWidth : ChildControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight; }
    LayoutSizes ChildSizes(UISystem& system, RectTransform& child, int axis) const;

    int mAxis; ///< 0 lays out left to right, 1 top to bottom.
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void Describe(FieldTable<HorizontalLayoutGroup>& fields) { fields.Base<LinearLayoutGroup>(); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void Describe(FieldTable<VerticalLayoutGroup>& fields) { fields.Base<LinearLayoutGroup>(); }
};

} // namespace Engine
