/// The bake step for tracks: every layout of the content becomes a baked scene and its map.
#pragma once

#include "tools/ContentPaths.h"

#include <iosfwd>
#include <string>

namespace Tandor::Tools {

/// What one bake did; Removed counts the scenes of layouts that no longer exist.
struct TrackBakeCounts {
    int Built = 0;
    int Kept = 0;
    int Removed = 0;
};

/// Writes <baked>/tracks/<layout name>.tscene and .png for each content/tracks/layouts/*.tatd_xml,
/// rebuilding only those whose layout or segment and environment descriptions changed. Throws
/// std::runtime_error naming every layout with a fatal issue. Outputs of layouts that are gone
/// are removed.
TrackBakeCounts BakeTracks(const ContentPaths& paths, std::ostream& out);

/// Size and time of the running program: a rebuilt tool is an input of every bake step that
/// drives or builds with its code.
std::string BakeProgramStamp();

} // namespace Tandor::Tools
