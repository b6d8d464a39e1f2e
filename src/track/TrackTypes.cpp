/*
 * Registers the engine's scene types, the physics types and the track components under fixed
 * names, once per run. `TrackSceneFile` calls it before both saving and loading, so the names are
 * known before a tree is captured or read.
 */
#include "track/TrackTypes.h"

#include "track/AmbientLightOverride.h"
#include "track/ChargedGate.h"
#include "track/MeshOperation.h"
#include "track/SceneTiering.h"
#include "track/Skydome.h"
#include "track/SplineComponent.h"
#include "track/Track.h"
#include "track/TrackLightingData.h"
#include "track/TrackLook.h"
#include "track/TrackMesh.h"
#include "track/TunnelLightingVolume.h"

#include "physics/PhysicsTypes.h"

#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"

namespace Tandor {

void RegisterTrackTypes() {
    // The initialiser of a local static runs once, even when several threads arrive together;
    // later calls fall straight through. If it throws, the next call tries again.
    static const bool sRegistered = [] {
        Engine::RegisterSceneTypes();
        RegisterPhysicsTypes();
        // These strings identify the components in stored scenes, so changing one breaks the link
        // to scenes saved under the old name.
        Engine::RegisterComponent<SplineComponent>("SplineComponent");
        Engine::RegisterComponent<Track>("Track");
        Engine::RegisterComponent<TrackMesh>("TrackMesh");
        Engine::RegisterComponent<TrackLook>("TrackLook");
        Engine::RegisterComponent<ChargedGate>("ChargedGate");
        Engine::RegisterComponent<TieringGroup>("TieringGroup");
        Engine::RegisterComponent<SceneTiering>("SceneTiering");
        Engine::RegisterComponent<MeshCombiner>("MeshCombiner");
        Engine::RegisterComponent<ChargedGateRef>("ChargedGateRef");
        Engine::RegisterComponent<TrackLightingData>("TrackLightingData");
        Engine::RegisterComponent<TunnelLightingVolume>("TunnelLightingVolume");
        Engine::RegisterComponent<MeshOperation>("MeshOperation");
        Engine::RegisterComponent<AmbientLightOverride>("AmbientLightOverride");
        Engine::RegisterComponent<Skydome>("Skydome");
        Engine::RegisterComponent<ReflectionProbeVisualizer>("ReflectionProbeVisualizer");
        return true;
    }();
    (void)sRegistered;
}

} // namespace Tandor
