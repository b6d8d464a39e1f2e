/*
 * Turns one layout file into a saved track scene and a map picture, and tells the outcome by exit
 * code. RunBuildTrack builds first, prints the errors and issues it got, and only then decides: a
 * fatal result returns before anything is saved, and the map is written only once the scene has
 * been saved.
 */
#include "tools/BuildTrackCommand.h"

#include "tools/ContentPaths.h"

#include "track/tools/TrackTool.h"

#include "engine/core/LogCapture.h"

#include <ostream>

namespace Tandor::Tools {

int RunBuildTrack(const std::filesystem::path& layout, const std::filesystem::path& scene, std::ostream& out,
                  std::ostream& errors) {
    const ContentPaths content = ContentPaths::Find();
    if (content.Source.empty()) {
        errors << "build-track: cannot find the content folder\n";
        return 2;
    }
    try {
        // Lives to the end of the try block, so it spans the build and both saves but is gone
        // before a handler runs.
        Engine::LogCapture quiet(true);
        TrackTool tool(TrackTool::Paths::FromContent(content.Source));
        const TrackTool::Result result = tool.Build(layout);
        for (const std::string& line : result.Errors)
            out << line << "\n";
        for (BuiltTrack::IssueTypes issue : result.Issues)
            out << (BuiltTrack::IsFatal(issue) ? "fatal: " : "warning: ") << BuiltTrack::IssueName(issue)
                << "\n";
        if (result.Fatal) {
            errors << "build-track: " << layout.string() << " has fatal issues; nothing was written\n";
            return 1;
        }
        std::string error;
        if (!TrackTool::Save(result, scene, error)) {
            errors << "build-track: " << error << "\n";
            return 1;
        }
        // Its own name: the catalogue keys files by folder and stem, so "x.png" would clash with "x.tscene".
        std::filesystem::path map = scene;
        // A scene "out/x.tscene" gets its map at "out/x_map.png".
        map.replace_filename(scene.stem().string() + "_map.png");
        TrackTool::SaveMap(result, map);
        // The cast drops the fraction: a length of 1234.9 prints as 1234 m.
        out << "built " << scene.string() << ": " << result.Segments << " segments, "
            << static_cast<int>(result.Length) << " m\n";
        return 0;
    } catch (const std::exception& e) {
        errors << "build-track: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Tandor::Tools
