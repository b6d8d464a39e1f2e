/*
 * Shows live figures for the car and race it was given. Setup stores handles to both, binds the
 * touch buttons to the car's control scheme and aims the ghost marker; Update then reads the
 * handles each frame, and Clear undoes the binding and empties them. Setup starts with Clear, so
 * it can be called again for another car. Widgets and sources are checked separately, so one that
 * is missing does not stop the rest.
 */
#include "screens/race/debug/DebugRaceOverlay.h"

#include "engine/core/TimeSpan.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "race/RaceManager.h"
#include "race/ghosts/GhostRecorder.h"
#include "race/rules/RaceBehaviour.h"
#include "race/touch/TouchButtonsInputBinding.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"
#include "screens/race/PlayerMarker.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/TimeText.h"

#include <algorithm>

namespace Tandor {
namespace {

// Calls SetActive only on a real change, as Update comes through here every frame for the slider.
// A null object is ignored.
void SetShown(Engine::SceneObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

} // namespace

void DebugRaceOverlay::Setup(const IRaceCamera* camera, RaceManager* raceManager,
                             GhostRecorder* ghostRecorder, Vehicle* vehicle) {
    // Has to come before mVehicle is overwritten: Clear finds the scheme to unbind through the old
    // car.
    Clear();
    mVehicle = vehicle;
    mRaceManager = raceManager;

    RaceBehaviour* behaviour = vehicle ? vehicle->Behaviour() : nullptr;
    ControlScheme* scheme = behaviour ? behaviour->ControlScheme.TryGet() : nullptr;
    TouchButtonsInputBinding* touch = _touchInput.TryGet();
    if (touch && scheme) {
        // The check keeps one scheme from being given the same binding twice.
        if (!scheme->HasInputBinding(*touch)) scheme->AddInputBinding(*touch);
        mTouchBound = true;
    }
    // The container is switched when there is one, otherwise the touch binding's own object; with
    // neither, SetShown gets null and does nothing.
    Engine::SceneObject* buttons = ControlSchemeContainer ? &ControlSchemeContainer->GetSceneObject()
                                   : touch                ? &touch->GetSceneObject()
                                                          : nullptr;
    SetShown(buttons, touch && scheme);

    if (PlayerMarker* marker = _ghostMarker.TryGet()) {
        VehicleController* ghost = ghostRecorder ? ghostRecorder->ReplayTarget : nullptr;
        VehicleController* car = vehicle && vehicle->_controller ? vehicle->_controller.TryGet() : nullptr;
        // The marker needs two different cars. When the followed car is the ghost's own, `ghost`
        // equals `car` and the marker goes off.
        if (ghost && car && camera && ghost != car) {
            marker->EnableComponent();
            std::string name = ghostRecorder->ReplayGhost() ? ghostRecorder->ReplayGhost()->Name : "";
            // A ghost without a name is labelled with the name of its scene object.
            if (name.empty()) name = ghost->GetSceneObject().Name;
            marker->Setup(*camera, ghost->GetSceneObject().GetTransform(), name, vehicle->GetTransform());
        } else {
            marker->DisableComponent();
        }
    }
}

void DebugRaceOverlay::Clear() {
    if (mTouchBound)
        if (Vehicle* vehicle = mVehicle.TryGet())
            if (RaceBehaviour* behaviour = vehicle->Behaviour())
                if (ControlScheme* scheme = behaviour->ControlScheme.TryGet(); scheme && _touchInput)
                    scheme->RemoveInputBinding(*_touchInput);
    mTouchBound = false;
    mVehicle = {};
    mRaceManager = {};
    if (PlayerMarker* marker = _ghostMarker.TryGet()) marker->DisableComponent();
}

void DebugRaceOverlay::Update() {
    if (Vehicle* vehicle = mVehicle.TryGet()) {
        if (LocalisedText* speed = _speedText.TryGet()) {
            Engine::RigidBody* body = vehicle->Rigidbody();
            // Metres per second to km/h: a velocity of 10 reads as 36.
            float kmh = body ? body->Velocity.Magnitude() * 3.6f : 0.0f;
            speed->SetText(SpeedString, kmh);
        }
        if (Engine::Slider* slider = _chargedGateSlider.TryGet()) {
            RaceBehaviour* behaviour = vehicle->Behaviour();
            bool armed = behaviour && behaviour->HasActiveChargedGate();
            // `armed` is false without a behaviour, so the charge is read only through a valid
            // pointer; otherwise the slider goes to 0 and is hidden.
            slider->SetValue(armed ? behaviour->ChargedGateCharge() : 0.0f, false);
            SetShown(&slider->GetSceneObject(), armed);
        }
    }
    // A clock below zero is shown as zero: -1500 gives 0 ms, while 1500 stays 1500.
    if (RaceManager* race = mRaceManager.TryGet(); race && _currentRaceTimeText)
        _currentRaceTimeText->SetTime(
            Engine::TimeSpan::FromMilliseconds(std::max(race->CurrentRaceTime(), 0)));
}

void DebugRaceOverlay::Describe(Engine::FieldTable<DebugRaceOverlay>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ControlSchemeContainer", &DebugRaceOverlay::ControlSchemeContainer);
    fields.Add("_currentRaceTimeText", &DebugRaceOverlay::_currentRaceTimeText);
    fields.Add("_speedText", &DebugRaceOverlay::_speedText);
    fields.Add("_ghostMarker", &DebugRaceOverlay::_ghostMarker);
    fields.Add("_touchInput", &DebugRaceOverlay::_touchInput);
    fields.Add("_chargedGateSlider", &DebugRaceOverlay::_chargedGateSlider);
}

} // namespace Tandor
