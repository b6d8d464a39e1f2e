/*
 * Registers the engine's scene, audio and timeline types, then the car's own assets and
 * components, each under a text name. The work sits in the initialiser of a function-local static,
 * so it runs on the first call and later calls do nothing.
 */
#include "race/vehicle/visuals/VehicleLookTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "race/vehicle/effects/ContactShadow.h"
#include "race/vehicle/effects/ParticleLook.h"
#include "race/vehicle/effects/Skidmarks.h"
#include "race/vehicle/effects/VehicleEffects.h"
#include "race/vehicle/sound/SoundEventManager.h"
#include "race/vehicle/sound/VehicleAudio.h"
#include "race/vehicle/visuals/CarBody.h"
#include "race/vehicle/visuals/VehicleTelemetryDisplay.h"
#include "race/vehicle/visuals/VehicleVisuals.h"

namespace Tandor {

// Callers may repeat this freely, from several threads too, as the language runs a local static's
// initialiser once. The returned true only gives the static a value to hold. A new look, effect or
// sound component needs its line here, under the name content uses for it.
void RegisterVehicleLookTypes() {
    static const bool sRegistered = [] {
        Engine::RegisterSceneTypes();
        Engine::RegisterAudioTypes();
        Engine::RegisterTimelineTypes(); // the body's squat is an animation clip
        Engine::RegisterAsset<ParticleLook>("ParticleLook");
        Engine::RegisterAsset<SoundEventManager>("SoundEventManager");
        Engine::RegisterComponent<EffectTemplate>("EffectTemplate");
        Engine::RegisterComponent<Skidmarks>("Skidmarks");
        Engine::RegisterComponent<ContactShadow>("ContactShadow");
        Engine::RegisterComponent<VehicleEffects>("VehicleEffects");
        Engine::RegisterComponent<VehicleVisuals>("VehicleVisuals");
        Engine::RegisterComponent<VehicleAudio>("VehicleAudio");
        Engine::RegisterComponent<VehicleTelemetryDisplay>("VehicleTelemetryDisplay");
        Engine::RegisterComponent<CarBody>("CarBody");
        return true;
    }();
    (void)sRegistered;
}

} // namespace Tandor
