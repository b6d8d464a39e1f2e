/*
 * Registers the authoring components by name, after the run-time track types and the audio types
 * they are used with. All of it happens inside the initialiser of one static, so the first call
 * does the work and later calls do nothing.
 */
#include "track/tools/TrackToolTypes.h"

#include "track/TrackTypes.h"
#include "track/tools/TrackCollisionSource.h"
#include "track/tools/TrackEditorDB.h"
#include "track/tools/TrackEnvironment.h"
#include "track/tools/TrackSceneRunner.h"
#include "track/tools/TrackSegment.h"
#include "track/tools/TrackVolume.h"

#include "engine/audio/AudioTypes.h"
#include "engine/scene/Template.h"

namespace Tandor {

void RegisterTrackToolTypes() {
    // C++ runs this initialiser once, even if several threads arrive together; the others wait
    // until it is done. A new authoring component belongs in this list, or it stays unknown by
    // name.
    static const bool sRegistered = [] {
        RegisterTrackTypes();
        // A place's ambience is a sound trigger that every track built there carries.
        Engine::RegisterAudioTypes();
        Engine::RegisterComponent<TrackChunk>("TrackChunk");
        Engine::RegisterComponent<TrackSegment>("TrackSegment");
        Engine::RegisterComponent<TrackVolume>("TrackVolume");
        Engine::RegisterComponent<TrackEnvironment>("TrackEnvironment");
        Engine::RegisterComponent<TrackCollisionSource>("TrackCollisionSource");
        Engine::RegisterComponent<TrackEditorDB>("TrackEditorDB");
        Engine::RegisterComponent<TrackEditorTweaks>("TrackEditorTweaks");
        Engine::RegisterComponent<TrackDebugSettings>("TrackDebugSettings");
        Engine::RegisterComponent<TrackSceneRunner>("TrackSceneRunner");
        Engine::RegisterComponent<TrackCollisionDebugger>("TrackCollisionDebugger");
        return true;
    }();
    (void)sRegistered;
}

} // namespace Tandor
