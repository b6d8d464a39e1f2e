/// Slides an image's texture window sideways in real time: a moving pattern behind a menu that
/// keeps going while the game is paused.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIViewComponent.h"

namespace Engine {
class UIImage;
}

namespace Tandor {

class UVScroller : public Vantle::UIViewComponent {
public:
    Engine::Handle<Engine::UIImage> _target;
    float _scrollSpeed = 1; ///< Texture widths a second.

    static void Describe(Engine::FieldTable<UVScroller>& fields);

protected:
    void Start() override;
    void ComponentUpdate() override;

private:
    Engine::Vector4 mUVRect{0, 0, 1, 1}; ///< x, y, width, height of the window.
};

} // namespace Tandor
