/// Sizes its element to what the element asks for (its layout group's or its label's preferred
/// size), so a list's content grows with its rows and a label's box with its text.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;
class UISystem;
struct UIRect;

class ContentSizeFitter : public Component {
public:
    enum class FitModes { Unconstrained, MinSize, PreferredSize };

    FitModes HorizontalFit = FitModes::Unconstrained;
    FitModes VerticalFit = FitModes::Unconstrained;

    /// Sets the element's size on the fitted axes, within a parent of this rectangle; layout
    /// calls it just before it resolves the element.
    void Fit(UISystem& system, RectTransform& rect, const UIRect& parent) const;

    static void Describe(FieldTable<ContentSizeFitter>& fields);
    friend void DescribeEnum(EnumTable<FitModes>& values);
};

} // namespace Engine
