/*
 * Each frame, reads the safe area, screen size and orientation and compares them with the values
 * last applied. A difference turns the safe rectangle into fractions of the screen, which become
 * the panel's anchors. Awake must find the panel first, since Refresh does nothing without one.
 */
#include "framework/ui/UISafeArea.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "framework/Logger.h"

namespace Vantle {

namespace {
UISafeArea::DeviceScreen ReadScreen() {
    // A set ScreenSource replaces the UI system's values entirely, orientation included.
    if (UISafeArea::ScreenSource) return UISafeArea::ScreenSource();
    const Engine::UISystem& ui = Engine::UISystem::Main();
    UISafeArea::DeviceScreen screen;
    screen.Width = ui.ScreenWidth();
    screen.Height = ui.ScreenHeight();
    screen.SafeArea = {0, 0, static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
    return screen;
}
} // namespace

void UISafeArea::Awake() {
    Panel = GetSceneObject().GetComponent<Engine::RectTransform>();
    if (!Panel) {
        Logger::LogError("Cannot apply safe area - no RectTransform found on {0}", GetSceneObject().Name);
        // The whole scene object goes, not just this component.
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    Refresh();
}

void UISafeArea::Refresh() {
    if (!Panel) return;
    const DeviceScreen screen = ReadScreen();
    const ScreenSize size{screen.Width, screen.Height};
    if (screen.SafeArea == LastSafeArea && size == LastScreenSize && screen.Orientation == LastOrientation)
        return;
    LastScreenSize = size;
    LastOrientation = screen.Orientation;
    ApplySafeArea(screen.SafeArea, screen);
}

void UISafeArea::ApplySafeArea(Engine::UIRect r, const DeviceScreen& screen) {
    // Stored before the conform flags alter the rectangle, so Refresh compares raw values with raw
    // values.
    LastSafeArea = r;
    if (screen.Width <= 0 || screen.Height <= 0) return; // nothing to be a fraction of yet
    const float w = static_cast<float>(screen.Width), h = static_cast<float>(screen.Height);
    if (!ConformX) r.X = 0, r.Width = w;
    if (!ConformY) r.Y = 0, r.Height = h;
    Panel->AnchorMin = {r.X / w, r.Y / h};
    // For a height of 2000 and a safe area from 100 to 1900, the vertical anchors are 0.05 and
    // 0.95.
    Panel->AnchorMax = {(r.X + r.Width) / w, (r.Y + r.Height) / h};
}

void UISafeArea::Describe(Engine::FieldTable<UISafeArea>& fields) {
    fields.Add("ConformX", &UISafeArea::ConformX);
    fields.Add("ConformY", &UISafeArea::ConformY);
    fields.Add("Logging", &UISafeArea::Logging);
}

} // namespace Vantle
