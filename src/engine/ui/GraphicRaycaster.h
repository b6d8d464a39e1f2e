/// The switch that lets pointers reach a canvas: with it off, the canvas and everything below it
/// take no hits but still draw. A canvas without one takes hits.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class GraphicRaycaster : public Component {
public:
    static void Describe(FieldTable<GraphicRaycaster>&) {}
};

} // namespace Engine
