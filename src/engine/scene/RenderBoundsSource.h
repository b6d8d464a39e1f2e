/// What a component that draws tells the scene about its extent, so that scene-level helpers
/// can measure a subtree without knowing the renderer. The renderers implement it.
#pragma once

#include "engine/core/Bounds.h"

namespace Engine {

class RenderBoundsSource {
public:
    /// The world box of what is drawn.
    virtual Bounds WorldRenderBounds() const = 0;

protected:
    ~RenderBoundsSource() = default;
};

} // namespace Engine
