/*
 * A frame hook turns key presses into calls to Toggle, which picks show or hide from the overlay's
 * own state, so no open flag is kept here.
 */
#include "screens/race/debug/DebugOverlayKeys.h"

#include "engine/platform/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Resources.h"
#include "framework/ui/UIOverlayController.h"
#include "framework/ui/UIScreenManager.h"

namespace Tandor {

void DebugOverlayKeys::Toggle(Vantle::UIScreenManager& screens, Vantle::UIOverlayController* overlay) {
    if (!overlay) return;
    using State = Vantle::UIOverlayController::ViewState;
    if (overlay->State() == State::Hidden)
        screens.ShowOverlay(overlay);
    else if (overlay->State() == State::HasFocus)
        screens.HideOverlay(overlay);
}

void DebugOverlayKeys::Install(Vantle::UIScreenManager& screens) {
    // The hook holds `screens` by reference, so the manager has to outlive it. An overlay is
    // loaded only on a frame where its key goes down.
    Engine::FrameLoop::AddHook(Engine::FramePhase::Update, [&screens] {
        const Engine::Input& input = Engine::Input::Main();
        if (input.GetKeyDown(RaceOverlayKey))
            Toggle(screens, Engine::Resources::Load<Vantle::UIOverlayController>(RaceOverlayPath));
        if (input.GetKeyDown(PhoneOverlayKey))
            Toggle(screens, Engine::Resources::Load<Vantle::UIOverlayController>(PhoneOverlayPath));
    });
}

} // namespace Tandor
