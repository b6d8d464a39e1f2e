/// The bake step for the menus' pictures: every picture the title data names, made from the baked
/// track scenes (track pictures, tier backgrounds) or drawn (tier icons, reward trophies, mission
/// icons), unless the content holds a hand-made one of that name.
#pragma once

#include "tools/ContentPaths.h"

#include <iosfwd>

namespace Tandor::Tools {

struct PictureBakeCounts {
    int Made = 0;
    int Kept = 0;
    int Removed = 0;
};

/// Writes <baked>/<folder>/<id>.png for each picture of the title data, remaking only those whose
/// inputs (the track's baked scene, the title data, this program) changed since the last bake.
/// Pictures no longer named are removed. Renders without a display. Throws std::runtime_error
/// naming every picture it could not make.
PictureBakeCounts BakePictures(const ContentPaths& paths, std::ostream& out);

} // namespace Tandor::Tools
