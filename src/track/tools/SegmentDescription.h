/// The short written form of a segment template, from which the library builds its road, walls,
/// dressing and collision.
#pragma once

#include <string>
#include <vector>

namespace Tandor {

struct SegmentDescription {
    enum class Shapes { Straight, Corner, Gap };
    enum class Gameplay { None, BoostSmall, BoostMedium, BoostLarge, DriftZone, DriftGate };

    std::string Id;
    Shapes Shape = Shapes::Straight;
    int SizeX = 1, SizeZ = 1;        ///< Cells; a corner is square.
    int Height = 2;                  ///< Quarter cells.
    bool TurnLeft = true;            ///< Corners.
    float BankIn = 0, BankOut = 0;   ///< Degrees, positive leans the road to the left.
    float RiseCells = 0;             ///< Exit height over entry, quarter cells.
    float EntryY = 0;                ///< World units above the pivot where the road enters.
    float PitchIn = 0, PitchOut = 0; ///< Degrees, positive climbs.
    float Width = 16;                ///< Road width at the ends, world units.
    float WidthMid = 0;              ///< Narrowest width halfway; 0 keeps the width.
    bool IsStartLine = false, IsFinishLine = false, IsVisualGap = false;
    int GridSlots = 4; ///< Start lines: cars the grid holds, one behind the other in pairs.
    Gameplay Play = Gameplay::None;
    /// Ambient dressing pieces by name (arrows, signs, rocks).
    std::vector<std::string> Dressing;
    std::vector<std::string> Tags;
    /// Scripted-race triggers this piece can carry, each named for its event; a layout turns each
    /// on by listing its name among the segment's dressing.
    std::vector<std::string> Events;
};

/// Reads the segment descriptions of a YAML file. Throws std::runtime_error with the file and
/// line of the first bad entry.
std::vector<SegmentDescription> ReadSegmentDescriptions(const std::string& path, float& gridSize);

} // namespace Tandor
