/// Debug switches and gizmo colours of the track and collision tools. The track tool fills the
/// switches from its settings in the content; nothing at race time reads them.
#pragma once

#include "engine/core/Color.h"

namespace Tandor {

class TrackDebug {
public:
    /// Draws every collision shape's world box and geometry.
    static inline bool DisplayTrackCollision = false;
    /// Hides every ground tile the track does not already hide.
    static inline bool DisableGrass = false;
    /// Environment volumes stay out of the cell grid.
    static inline bool DisableEnvVolumeCollision = false;

    // What a build checks. Off, a build no longer reports that kind of issue.
    static inline bool DisablePrerequisitesChecks = false; ///< Start and finish lines.
    static inline bool DisableCollisionCheck = false;      ///< Pieces that overlap.
    static inline bool DisableConnectionCheck = false;     ///< Ends that do not fit.
    static inline bool ShowInvalidSegments = false;
    static inline bool DebugTrackDB = false; ///< Logs what the tools' database holds.

    // What the map picture of a built track draws.
    static inline bool DisplayConnectionGizmos = false;
    static inline bool DisplayConnectionLabels = false;
    static inline bool DisplaySegmentIdLabels = false;
    static inline bool DisplaySegmentOutlines = false;
    static inline bool DisplaySegmentWarnings = false;
    static inline bool DisplaySplineWarnings = false;
    static inline bool DisplaySegmentSwapMatches = false;
    static inline bool DisplaySubSegmentGrid = false;
    static inline bool DisplayTrackTerrain = false;
    static inline bool DisplayTrackEnvironment = false;
    static inline bool DisplayTrackExtents = false;
    static inline bool DisplayTrackCells = false;

    static inline bool FocusOnSegmentAdd = true;
    static inline bool FocusOnSegmentRemove = true;
    static inline bool FocusOnSegmentChange = true;
    static inline bool DisplaySegmentPreviews = true;
    static inline int SubGridDivisions = 8;         ///< Sub-grid lines per cell.
    static inline int SegmentPreviewSize = 32;      ///< Pixels.
    static inline int PreviewCacheSize = 256;       ///< Entries.
    static inline float SelectionSizeOffset = 3.0f; ///< World units.
    static inline float SwapableSizeOffset = 3.0f;  ///< World units.

    /// Key prefix under which the switches would be stored.
    static constexpr const char* SavePrefix = "TrackDebug.";
    /// The switches live in the content's settings, not in stored preferences: these do nothing.
    static void SaveSettings() {}
    static void LoadSettings() {}

    static constexpr Engine::Color Green{0, 1, 0, 1};
    static constexpr Engine::Color Red{1, 0, 0, 1};
    static constexpr Engine::Color Blue{0, 0, 1, 1};
    static constexpr Engine::Color Cyan{0, 1, 1, 1};
    static constexpr Engine::Color Yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    static constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

    static constexpr Engine::Color ColorSegmentOutline = Green;
    static constexpr Engine::Color ColorInGizmo = Green;
    static constexpr Engine::Color ColorTrackCellLines = Green;
    static constexpr Engine::Color ColorSegmentCellLines = Green * Grey;
    static constexpr Engine::Color ColorTrackCellSubLines = Green * Grey;
    static constexpr Engine::Color ColorSegmentSubGrid = Green * Grey * Grey;
    static constexpr Engine::Color ColorSegmentInvalid = Red;
    static constexpr Engine::Color ColorInvalidGizmo = Red;
    static constexpr Engine::Color ColorSegmentWarning = Yellow;
    static constexpr Engine::Color ColorOutGizmo = Yellow;
    static constexpr Engine::Color ColorWarningGizmo = Yellow;
    static constexpr Engine::Color ColorEnvCellLines = Yellow;
    static constexpr Engine::Color ColorCellOccupied = Yellow;
    static constexpr Engine::Color ColorSwapCompatible = Cyan * Grey;
    static constexpr Engine::Color ColorSoftWarningGizmo = Yellow * Grey + Red;
    static constexpr Engine::Color ColorEnvCellSubLines = Yellow * Grey;
    static constexpr Engine::Color ColorCellTrack = Yellow * Grey;
    static constexpr Engine::Color ColorCellUnoccupied = Blue;
    static constexpr Engine::Color ColorCellTrackSurround = Cyan * Grey * Grey;
};

} // namespace Tandor
