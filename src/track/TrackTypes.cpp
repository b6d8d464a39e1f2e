#include "track/TrackTypes.h"

#include "track/ChargedGate.h"
#include "track/SceneTiering.h"
#include "track/SplineComponent.h"
#include "track/Track.h"
#include "track/TrackLook.h"
#include "track/TrackMesh.h"

#include "physics/PhysicsTypes.h"

#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"

namespace Tandor {

void RegisterTrackTypes() {
    static const bool sRegistered = [] {
        Engine::RegisterSceneTypes();
        RegisterPhysicsTypes();
        Engine::RegisterComponent<SplineComponent>("SplineComponent");
        Engine::RegisterComponent<Track>("Track");
        Engine::RegisterComponent<TrackMesh>("TrackMesh");
        Engine::RegisterComponent<TrackLook>("TrackLook");
        Engine::RegisterComponent<ChargedGate>("ChargedGate");
        Engine::RegisterComponent<TieringGroup>("TieringGroup");
        Engine::RegisterComponent<SceneTiering>("SceneTiering");
        Engine::RegisterComponent<MeshCombiner>("MeshCombiner");
        Engine::RegisterComponent<ChargedGateRef>("ChargedGateRef");
        return true;
    }();
    (void)sRegistered;
}

} // namespace Tandor
