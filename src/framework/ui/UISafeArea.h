/// Keeps a panel inside the device's safe area, away from notches and rounded corners, by setting
/// its anchors whenever the safe area, the screen size or the orientation changes.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Vantle {

class UISafeArea : public Engine::Component {
public:
    enum class ScreenOrientation {
        AutoRotation = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4
    };
    /// What the device reports: the safe area in pixels (y up), the screen size and orientation.
    struct DeviceScreen {
        Engine::UIRect SafeArea;
        int Width = 0, Height = 0;
        ScreenOrientation Orientation = ScreenOrientation::AutoRotation;
    };
    /// The whole screen of the UI system unless a platform or a test sets another.
    static inline std::function<DeviceScreen()> ScreenSource;

    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;
    Engine::RectTransform* Panel = nullptr;
    Engine::UIRect LastSafeArea;
    struct ScreenSize {
        int Width = 0, Height = 0;
        bool operator==(const ScreenSize&) const = default;
    };
    ScreenSize LastScreenSize; ///< Pixels, at the last application.
    ScreenOrientation LastOrientation = ScreenOrientation::AutoRotation;

    void Refresh();

    static void Describe(Engine::FieldTable<UISafeArea>& fields);

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    void ApplySafeArea(Engine::UIRect area, const DeviceScreen& screen);
};

} // namespace Vantle
