/// Lays the outline of a phone with a notch and rounded corners over the whole screen, turned to
/// the window's orientation, to check that nothing important sits where a phone would hide it.
/// On a desktop it is a debug option.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIView.h"

namespace Engine {
class UIImage;
class UISprite;
} // namespace Engine

namespace Tandor {

class DebugiPhoneOverlay : public Vantle::UIView {
public:
    Engine::Handle<Engine::UIImage> _imageComponent;
    Engine::Handle<Engine::UISprite> _iphoneXOverlayLandscape, _iphoneXOverlayPortrait;

    /// A screen is landscape when it is wider than tall.
    static bool IsLandscape(int width, int height) { return height < width; }

    static void Describe(Engine::FieldTable<DebugiPhoneOverlay>& fields);

protected:
    void Update() override;

private:
    /// Starts as portrait: the view's image shows the portrait outline until the screen turns.
    bool mIsLandscape = false;
};

} // namespace Tandor
