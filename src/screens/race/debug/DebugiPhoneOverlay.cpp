/*
 * Compares the screen's orientation with the last one applied each frame and swaps the outline
 * sprite when they differ.
 */
#include "screens/race/debug/DebugiPhoneOverlay.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace Tandor {

void DebugiPhoneOverlay::Update() {
    Engine::UISystem& ui = Engine::UISystem::Main();
    const bool landscape = IsLandscape(ui.ScreenWidth(), ui.ScreenHeight());
    // Returns before mIsLandscape changes if the image is absent, so the swap is tried again next
    // frame. 1920x1080 is landscape; a square 1080x1080 counts as portrait.
    if (landscape == mIsLandscape || !_imageComponent) return;
    _imageComponent->Sprite = landscape ? _iphoneXOverlayLandscape : _iphoneXOverlayPortrait;
    mIsLandscape = landscape;
}

void DebugiPhoneOverlay::Describe(Engine::FieldTable<DebugiPhoneOverlay>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_imageComponent", &DebugiPhoneOverlay::_imageComponent);
    fields.Add("_iphoneXOverlayLandscape", &DebugiPhoneOverlay::_iphoneXOverlayLandscape);
    fields.Add("_iphoneXOverlayPortrait", &DebugiPhoneOverlay::_iphoneXOverlayPortrait);
}

} // namespace Tandor
