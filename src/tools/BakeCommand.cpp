/*
 * Runs the bake steps in list order against one pair of content folders and stops at the first
 * that throws. RunBake finds the folders, checks the baked one, then walks the list from
 * BakeSteps, handing each step the same paths and output stream. Nothing is rolled back: steps
 * that ran before a failing one keep what they wrote.
 */
#include "tools/BakeCommand.h"

#include "tools/PictureBakeStep.h"
#include "tools/TrackBakeStep.h"
#include "tools/TrackTimesBakeStep.h"

#include "engine/audio/SoundBaker.h"
#include "engine/core/Files.h"
#include "engine/scene/Resources.h"

#include <cstdlib>
#include <ostream>

namespace Tandor::Tools {

namespace {

void BakeSounds(const ContentPaths& paths, std::ostream& out) {
    // The bake call below is passed only the baked folder, so the roots are set before it.
    Engine::Resources::SetRoots({paths.Source, paths.Baked});
    const Engine::SoundBaker::Result r = Engine::SoundBaker::Bake(paths.Baked);
    out << "sounds: " << r.Written << " written, " << r.Kept << " kept, " << r.Removed << " removed\n";
}

} // namespace

const std::vector<BakeStep>& BakeSteps() {
    static const std::vector<BakeStep> steps = {
        {"sounds", BakeSounds},
        {"tracks", BakeTracks},
        {"times", BakeTrackTimes},
        {"pictures", BakePictures},
    };
    return steps;
}

int RunBake(std::ostream& out, std::ostream& errors) {
    const ContentPaths paths = ContentPaths::Find();
    if (paths.Source.empty() || paths.Baked.empty()) {
        errors << "bake: cannot find the content and build folders from the program's place\n";
        return 1;
    }
    if (std::optional<std::string> problem =
            Engine::Files::FolderProblem(paths.Baked, "baked content folder")) {
        errors << "bake: " << *problem << "\n";
        return 1;
    }
    // A child that measures one track's times (see the times step) runs that step alone.
    const bool timesOnly = std::getenv("TANDOR_TIMES_TRACK") != nullptr;
    for (const BakeStep& step : BakeSteps()) {
        // Being set is enough, even to an empty value. The match is by name: renaming "times" in
        // the list alone would leave such a child running no step and still returning 0.
        if (timesOnly && step.Name != "times") continue;
        try {
            step.Run(paths, out);
        } catch (const std::exception& e) {
            errors << "bake: " << step.Name << ": " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace Tandor::Tools
