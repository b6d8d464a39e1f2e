/*
 * Looks up the main camera and the UI system on each call and keeps neither, so a changed camera
 * or window size counts from the next call.
 */
#include "screens/race/MainCameraView.h"

#include "engine/render/components/Camera.h"
#include "engine/ui/UISystem.h"

namespace Tandor {

Engine::Vector3 MainCameraView::WorldToScreenPoint(Engine::Vector3 world) const {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : Engine::Vector3{0, 0, -1};
}

Engine::Vector2 MainCameraView::ScreenSize() const {
    const Engine::UISystem& ui = Engine::UISystem::Main();
    return {static_cast<float>(ui.ScreenWidth()), static_cast<float>(ui.ScreenHeight())};
}

} // namespace Tandor
