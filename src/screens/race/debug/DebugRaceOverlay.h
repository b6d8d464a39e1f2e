/// A developer's read-out over a race: the car's speed, the race clock, the charge of the drift
/// gate it has armed and a marker on the ghost, with a second set of touch buttons for driving
/// from a test device. Shown only through the debug keys.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIView.h"

namespace Engine {
class RectTransform;
class Slider;
} // namespace Engine

namespace Tandor {

class GhostRecorder;
class IRaceCamera;
class LocalisedText;
class PlayerMarker;
class RaceManager;
class TimeText;
class TouchButtonsInputBinding;
class Vehicle;

class DebugRaceOverlay : public Vantle::UIView {
public:
    static constexpr const char* SpeedString = "{0:0}";

    Engine::Handle<Engine::RectTransform> ControlSchemeContainer; ///< Holds the touch buttons.
    Engine::Handle<TimeText> _currentRaceTimeText;
    Engine::Handle<LocalisedText> _speedText; ///< km/h.
    Engine::Handle<PlayerMarker> _ghostMarker;
    Engine::Handle<TouchButtonsInputBinding> _touchInput;
    Engine::Handle<Engine::Slider> _chargedGateSlider;

    /// Any may be null; what is missing stays off.
    void Setup(const IRaceCamera* camera, RaceManager* raceManager, GhostRecorder* ghostRecorder,
               Vehicle* vehicle);
    /// Lets go of the car's controls and the race.
    void Clear();
    bool Following() const { return mVehicle || mRaceManager; }

    static void Describe(Engine::FieldTable<DebugRaceOverlay>& fields);

protected:
    void Update() override;

private:
    Engine::Handle<Vehicle> mVehicle;
    Engine::Handle<RaceManager> mRaceManager;
    bool mTouchBound = false;
};

} // namespace Tandor
