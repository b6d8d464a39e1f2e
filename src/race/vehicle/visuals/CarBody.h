/// The visible car: builds the body, wheels, lamps, flames, smoke, spark templates and blob shadow
/// from a short shape description when it is created, and wires them into the effects, visuals,
/// sound and telemetry beside it. It sits on a child of the car; the car's hub (`Vehicle`) names
/// those parts and drives them.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/vehicle/visuals/CarMeshBuilder.h"

#include <vector>

namespace Engine {
class AnimationClip;
}

namespace Tandor {

class ContactShadow;
class ParticleLook;
class Skidmarks;
class VehicleAudio;
class VehicleEffects;
class VehicleTelemetryDisplay;
class VehicleVisuals;

class CarBody : public Engine::Component {
public:
    CarShape Shape = CarShape::MuscleCar();
    // Colours as written (sRGB).
    Engine::Color Paint{1.0f, 0.42f, 0.17f, 1};
    Engine::Color Stripe{0.08f, 0.11f, 0.2f, 1};
    Engine::Color Trim{0.08f, 0.11f, 0.2f, 1};
    Engine::Color Glass{0.12f, 0.15f, 0.25f, 1};
    Engine::Color Tyre{0.09f, 0.09f, 0.11f, 1};
    Engine::Color Rim{0.79f, 0.83f, 0.9f, 1};
    Engine::Color TailLamp{1.0f, 0.3f, 0.43f, 1};
    Engine::Color HeadLamp{0.96f, 0.96f, 0.99f, 1};
    /// A see-through replay car: every surface blended at this opacity, no shadows cast.
    bool Ghost = false;
    float GhostOpacity = 0.45f;

    Engine::Handle<ParticleLook> WheelSmoke, WashSmoke;
    std::vector<Engine::Handle<ParticleLook>> ImpactSparks, GrindSparks;
    /// Pitches the body by the car's pull (0 = hard braking, 1 = full acceleration).
    Engine::Handle<Engine::AnimationClip> SquatClip;

    // The parts beside it, found when it is created.
    VehicleEffects* Effects = nullptr;
    VehicleVisuals* Visuals = nullptr;
    VehicleAudio* Audio = nullptr;
    VehicleTelemetryDisplay* Telemetry = nullptr;
    Tandor::ContactShadow* Shadow = nullptr;
    Engine::SceneObject* Chassis = nullptr; ///< What rocks on the chassis roll.

    static void Describe(Engine::FieldTable<CarBody>& fields);

protected:
    void Awake() override;

private:
    void Build();

    bool mBuilt = false;
};

} // namespace Tandor
