/*
 * Loads the track tools' settings from named templates and hands them to the code that needs them.
 * The database and the tweaks are made on first use and kept in a static Instance, which later Get
 * calls return. The debug settings are different: their object lives just long enough for its
 * flags to be copied into TrackDebug's statics. Each caller must be ready for null or false when
 * the content has no such settings.
 */
#include "track/tools/TrackEditorDB.h"

#include "track/tools/TrackToolTypes.h"

#include "physics/tools/TrackDebug.h"

#include "engine/core/Log.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>

namespace Tandor {

namespace {

/// One tool-wide settings object: the template of that name, made (in edit mode, so that no hook
/// runs) and kept as a scene root. None when the content lacks it or it lacks the component.
template <class T>
T* LoadToolTemplate(const char* name) {
    // The settings are read wherever a layout is first upgraded, which may be before any tool ran.
    RegisterTrackToolTypes();
    // A missing template is a quiet null; only a template without the component logs a warning
    // below.
    const auto* source = Engine::Resources::Load<Engine::Template>(name);
    if (!source) return nullptr;
    // The scope lasts until the function returns, so it covers the making of the object and also
    // its removal when the component is missing.
    Engine::EditMode::Scope edit;
    Engine::SceneObject& object = Engine::Instantiate(*source);
    object.Name = name;
    T* component = object.GetComponent<T>();
    if (!component) {
        Engine::Log::Warning(fmt::format("{0} has no {0}; the track tools go on without it", name));
        // Nothing else would use the object, so it does not stay in the scene. The component is
        // null on this path, so the return below is null too.
        Engine::Object::DestroyImmediate(&object);
    }
    return component;
}

} // namespace

TrackEditorDB* TrackEditorDB::Get() {
    if (TrackEditorDB* db = Instance.TryGet()) return db;
    TrackEditorDB* db = LoadToolTemplate<TrackEditorDB>("TrackEditorDB");
    // A failed load stores null, so the next call tries the template again instead of remembering
    // the failure.
    Instance = db;
    return db;
}

TrackEditorTweaks* TrackEditorTweaks::Get() {
    if (TrackEditorTweaks* tweaks = Instance.TryGet()) return tweaks;
    TrackEditorTweaks* tweaks = LoadToolTemplate<TrackEditorTweaks>("TrackEditorTweaks");
    Instance = tweaks;
    return tweaks;
}

bool TrackDebugSettings::Load() {
    TrackDebugSettings* settings = LoadToolTemplate<TrackDebugSettings>("TrackDebugSettings");
    // On failure TrackDebug keeps the values it already had.
    if (!settings) return false;
    settings->ApplyToTrackDebug();
    // This must follow the copy, since settings belongs to the object being destroyed.
    Engine::Object::DestroyImmediate(&settings->GetSceneObject());
    return true;
}

void TrackDebugSettings::ApplyToTrackDebug() const {
    // These are plain copies, so a later change to this component has no effect until it is
    // applied again. A new flag needs a line here to reach TrackDebug, and one in Describe to be a
    // described field.
    TrackDebug::DisableGrass = DisableGrass;
    TrackDebug::DisableEnvVolumeCollision = DisableEnvVolumeCollision;
    TrackDebug::DisablePrerequisitesChecks = DisablePrerequisitesChecks;
    TrackDebug::DisableCollisionCheck = DisableCollisionCheck;
    TrackDebug::DisableConnectionCheck = DisableConnectionCheck;
    TrackDebug::DebugTrackDB = DebugTrackDB;
    TrackDebug::DisplayTrackCells = DisplayTrackCells;
    TrackDebug::DisplayTrackExtents = DisplayTrackExtents;
    TrackDebug::DisplaySegmentOutlines = DisplaySegmentOutlines;
    TrackDebug::DisplaySegmentWarnings = DisplaySegmentWarnings;
    TrackDebug::DisplayTrackTerrain = DisplayTrackTerrain;
    TrackDebug::DisplayTrackEnvironment = DisplayTrackEnvironment;
    TrackDebug::DisplayTrackCollision = DisplayTrackCollision;
}

// Each name is paired by hand with its member, so renaming a member does not change the name its
// field is described under.
void TrackDebugSettings::Describe(Engine::FieldTable<TrackDebugSettings>& fields) {
    fields.Add("DisableGrass", &TrackDebugSettings::DisableGrass);
    fields.Add("DisableEnvVolumeCollision", &TrackDebugSettings::DisableEnvVolumeCollision);
    fields.Add("DisablePrerequisitesChecks", &TrackDebugSettings::DisablePrerequisitesChecks);
    fields.Add("DisableCollisionCheck", &TrackDebugSettings::DisableCollisionCheck);
    fields.Add("DisableConnectionCheck", &TrackDebugSettings::DisableConnectionCheck);
    fields.Add("DebugTrackDB", &TrackDebugSettings::DebugTrackDB);
    fields.Add("DisplayTrackCells", &TrackDebugSettings::DisplayTrackCells);
    fields.Add("DisplayTrackExtents", &TrackDebugSettings::DisplayTrackExtents);
    fields.Add("DisplaySegmentOutlines", &TrackDebugSettings::DisplaySegmentOutlines);
    fields.Add("DisplaySegmentWarnings", &TrackDebugSettings::DisplaySegmentWarnings);
    fields.Add("DisplayTrackTerrain", &TrackDebugSettings::DisplayTrackTerrain);
    fields.Add("DisplayTrackEnvironment", &TrackDebugSettings::DisplayTrackEnvironment);
    fields.Add("DisplayTrackCollision", &TrackDebugSettings::DisplayTrackCollision);
}

} // namespace Tandor
