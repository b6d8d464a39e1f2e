/// What the track tools can build with: the environments a layout may name, the segment
/// libraries, and the renames that bring old layouts up to date. Also the margins the builder
/// works with and the settings of the tools' switches. Each is a template in the content, loaded
/// by name on first use.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace Tandor {

class TrackEnvironment;
class TrackSegmentLibrary;

class TrackEditorDB : public Engine::Component {
public:
    struct RenamePair {
        std::string From, To;
        static void Describe(Engine::FieldTable<RenamePair>& fields) {
            fields.Add("From", &RenamePair::From);
            fields.Add("To", &RenamePair::To);
        }
    };

    std::vector<Engine::Handle<TrackEnvironment>> TrackEnvironments;
    std::vector<Engine::Handle<TrackSegmentLibrary>> SegmentLibraries;
    std::vector<RenamePair> SegmentRenames; ///< Applied in order.

    /// The cached database, else the content's "TrackEditorDB" template, loaded and cached; none
    /// when the content has none: callers then go on without it.
    static TrackEditorDB* Get();
    /// Replaces the cached database (none forgets it, so that the next `Get` loads again).
    static void SetInstance(TrackEditorDB* db) { Instance = db; }

    void AddSegmentRename(std::string from, std::string to) {
        SegmentRenames.push_back({std::move(from), std::move(to)});
    }

    static void Describe(Engine::FieldTable<TrackEditorDB>& fields) {
        fields.Add("SegmentRenames", &TrackEditorDB::SegmentRenames);
    }

    static inline Engine::Handle<TrackEditorDB> Instance;
};

/// Margins the builder works with, from the content's "TrackEditorTweaks" template.
class TrackEditorTweaks : public Engine::Component {
public:
    static constexpr int DefaultTrackMarginCells = 4;
    static constexpr float DefaultPylonMargin = 2;

    int TrackMarginCells = DefaultTrackMarginCells; ///< Cells kept round the road in x and z.
    float PylonMarginTop = DefaultPylonMargin;      ///< World units between a pylon's top and the road.
    float PylonMarginBottom = DefaultPylonMargin;   ///< World units between a pylon's foot and the ground.

    /// The loaded tweaks; none when the content has none, and the defaults above apply.
    static TrackEditorTweaks* Get();

    static void Describe(Engine::FieldTable<TrackEditorTweaks>& fields) {
        fields.Add("TrackMarginCells", &TrackEditorTweaks::TrackMarginCells);
        fields.Add("PylonMarginTop", &TrackEditorTweaks::PylonMarginTop);
        fields.Add("PylonMarginBottom", &TrackEditorTweaks::PylonMarginBottom);
    }

    static inline Engine::Handle<TrackEditorTweaks> Instance;
};

/// The track tools' switches as the content sets them (the "TrackDebugSettings" template): what a
/// build checks and what the map picture of a track draws.
class TrackDebugSettings : public Engine::Component {
public:
    bool DisableGrass = false;
    bool DisableEnvVolumeCollision = false;
    bool DisablePrerequisitesChecks = false;
    bool DisableCollisionCheck = false;
    bool DisableConnectionCheck = false;
    bool DebugTrackDB = false;
    bool DisplayTrackCells = false;
    bool DisplayTrackExtents = false;
    bool DisplaySegmentOutlines = false;
    bool DisplaySegmentWarnings = false;
    bool DisplayTrackTerrain = false;
    bool DisplayTrackEnvironment = false;
    bool DisplayTrackCollision = false; ///< `tandor-tools view` draws the track's collision shapes.

    /// Loads the content's settings (when there are any) into `TrackDebug`; true when found.
    static bool Load();
    void ApplyToTrackDebug() const;

    static void Describe(Engine::FieldTable<TrackDebugSettings>& fields);
};

} // namespace Tandor
