/// Keeps the race read-out over the screens while a race is loaded; opened and closed by the
/// debug keys.
#pragma once

#include "framework/ui/UIOverlayController.h"
#include "screens/race/MainCameraView.h"
#include "screens/race/debug/DebugRaceOverlay.h"

namespace Tandor {

class DebugRaceOverlayController : public Vantle::PersistentOverlayBaseController<DebugRaceOverlay> {
public:
    using PersistentOverlayBaseController<DebugRaceOverlay>::PersistentOverlayBaseController;

    static void Describe(Engine::FieldTable<DebugRaceOverlayController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionOutComplete() override;

private:
    MainCameraView mCamera;
};

} // namespace Tandor
