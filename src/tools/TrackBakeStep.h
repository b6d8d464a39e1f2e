/// The bake step for tracks: every layout of the content becomes a baked scene and its map.
#pragma once

#include "tools/ContentPaths.h"

#include <iosfwd>

namespace Tandor::Tools {

/// Writes <baked>/tracks/<layout name>.tscene and .png for each content/tracks/layouts/*.tatd_xml,
/// rebuilding only those whose layout or segment and environment descriptions changed. Throws
/// std::runtime_error naming every layout with a fatal issue.
void BakeTracks(const ContentPaths& paths, std::ostream& out);

} // namespace Tandor::Tools
