/// Swaps an object's renderers for simpler ones as it gets smaller on screen, and hides them
/// all once it is smaller than the last level's height.
#pragma once

#include "engine/render/components/ActiveList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;

class LodGroup : public Component {
public:
    struct Level {
        /// The level shows while the object's height on screen, as a fraction of the screen's
        /// height (0..1), is at or above this.
        float ScreenRelativeHeight = 0.5f;
        std::vector<Handle<MeshRenderer>> Renderers;
    };

    /// Most detailed first, with falling heights.
    std::vector<Level> Levels;
    float Size = 1.0f; ///< Metres: the object's height, scaled by the transform's largest scale.

    /// The object's height on a camera's screen as a fraction of the screen height.
    float ScreenRelativeHeight(const Camera& camera) const;
    /// The level a camera shows, or −1 when the object is too small for any.
    int LevelFor(const Camera& camera) const;
    /// Marks the renderers of every level but the chosen one as hidden for this camera.
    void ApplyFor(const Camera& camera) const;

    static const std::vector<LodGroup*>& All() { return ActiveList<LodGroup>::All(); }

protected:
    void OnEnable() override { ActiveList<LodGroup>::Add(this); }
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Engine
