/// Overrides the sizes a layout group reads from an element; a negative value leaves that one alone.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;                       ///< Placed by hand; its group skips it.
    float MinWidth = -1, MinHeight = -1;             ///< Canvas units.
    float PreferredWidth = -1, PreferredHeight = -1; ///< Canvas units.
    float FlexibleWidth = -1, FlexibleHeight = -1;   ///< Relative shares of the room left over.

    static void Describe(FieldTable<LayoutElement>& fields) {
        fields.Add("IgnoreLayout", &LayoutElement::IgnoreLayout);
        fields.Add("MinWidth", &LayoutElement::MinWidth);
        fields.Add("MinHeight", &LayoutElement::MinHeight);
        fields.Add("PreferredWidth", &LayoutElement::PreferredWidth);
        fields.Add("PreferredHeight", &LayoutElement::PreferredHeight);
        fields.Add("FlexibleWidth", &LayoutElement::FlexibleWidth);
        fields.Add("FlexibleHeight", &LayoutElement::FlexibleHeight);
    }
};

} // namespace Engine
