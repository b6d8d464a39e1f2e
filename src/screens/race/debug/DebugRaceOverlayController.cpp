/*
 * Picks what the overlay follows as it opens and lets go once it has closed. The race is looked up
 * anew on each opening, so the view gets the race and car present at that moment.
 */
#include "screens/race/debug/DebugRaceOverlayController.h"

#include "engine/scene/SceneObject.h"
#include "race/Player.h"
#include "race/hub/RaceComponents.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

void DebugRaceOverlayController::OnBeforeTransitionIn() {
    DebugRaceOverlay* view = TypedView();
    if (!view) return;
    RaceComponents* race = RaceScreenData::From(Application()).Race;
    if (!race) {
        // Opened outside a race: nothing to follow.
        view->Clear();
        return;
    }
    Vehicle* vehicle = nullptr;
    if (Player* player = race->LocalPlayer()) vehicle = player->Vehicle;
    // Without a player's car the ghost's is followed, searched for upwards from the object of the
    // ghost's controller. If that fails too, Setup gets a null vehicle.
    if (!vehicle && race->GhostRecorder.ReplayTarget)
        vehicle = race->GhostRecorder.ReplayTarget->GetSceneObject().GetComponentInParent<Vehicle>();
    view->Setup(&mCamera, race->RaceManager.TryGet(), &race->GhostRecorder, vehicle);
    MenuStrings::LocaliseView(view);
}

// Waits for the end of the transition, so the figures keep running while the overlay leaves.
void DebugRaceOverlayController::OnTransitionOutComplete() {
    if (DebugRaceOverlay* view = TypedView()) view->Clear();
}

void DebugRaceOverlayController::Describe(Engine::FieldTable<DebugRaceOverlayController>& fields) {
    fields.Base<Vantle::PersistentOverlayBaseController<DebugRaceOverlay>>();
}

} // namespace Tandor
