/// The keys that open the developer's overlays on a desktop: F3 the race read-out (speed, clock,
/// gate charge, ghost marker and frame rate), F4 the phone outline. Neither is in a player's way:
/// nothing on screen leads to them.
#pragma once

#include "engine/platform/KeyCode.h"

namespace Vantle {
class UIOverlayController;
class UIScreenManager;
} // namespace Vantle

namespace Tandor {

class DebugOverlayKeys {
public:
    static constexpr Engine::KeyCode RaceOverlayKey = Engine::KeyCode::F3;
    static constexpr Engine::KeyCode PhoneOverlayKey = Engine::KeyCode::F4;
    static constexpr const char* RaceOverlayPath = "race/screens/DebugRaceOverlay";
    static constexpr const char* PhoneOverlayPath = "race/screens/DebugPhoneOverlay";

    /// Reads the keys at the start of every frame for as long as the frame loop keeps its hooks.
    static void Install(Vantle::UIScreenManager& screens);
    /// Shows a hidden overlay and hides a shown one; one on its way in or out is left alone.
    static void Toggle(Vantle::UIScreenManager& screens, Vantle::UIOverlayController* overlay);
};

} // namespace Tandor
