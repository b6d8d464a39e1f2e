/// The layers track scenes are built on, named the same wherever a track is built or raced: the
/// road (what a car can be put back on) and the scenery a low tier may leave out.
#pragma once

#include "engine/scene/Layers.h"

namespace Tandor {

struct TrackLayers {
    /// The layer's number, naming it first when no layer has that name yet.
    static int Named(const char* name, int fallback) {
        int layer = Engine::Layers::NameToLayer(name);
        if (layer < 0) Engine::Layers::SetLayerName(layer = fallback, name);
        return layer;
    }
    static int Road() { return Named("Track", 8); }
    static int Props() { return Named("Props", 9); }
};

} // namespace Tandor
