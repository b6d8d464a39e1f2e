/// The track tool: loads a layout, builds it with the content's segment library and environments,
/// bakes collision, adds what a race needs beyond the build, and saves the scene and a map picture.
#pragma once

#include "track/tools/BuiltTrack.h"

#include "engine/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tandor {

class TrackTool {
public:
    struct Paths {
        std::filesystem::path Segments;     ///< The segment descriptions (YAML).
        std::filesystem::path Environments; ///< The environment descriptions (YAML).
        /// The folder under the source content holding both files, when found from the program.
        static Paths FromContent(const std::filesystem::path& sourceContent);
    };

    struct Result {
        bool Built = false;
        bool Fatal = false;
        std::vector<BuiltTrack::IssueTypes> Issues;
        std::vector<std::string> Errors; ///< Logged build errors, in order.
        int Segments = 0;
        float Length = 0;                    ///< Navigation line, world units.
        Engine::SceneObject* Root = nullptr; ///< The finished track, still in the scene.
        /// What the tools' display switches add to the map picture: boxes in world x and z.
        struct MapMark {
            Engine::Vector3 Min, Max;
            Engine::Color Color;
            bool Filled = false;
        };
        std::vector<MapMark> MapMarks;
    };

    explicit TrackTool(Paths paths);
    ~TrackTool();

    /// Builds a layout file into the current scene. Throws std::runtime_error with one line on an
    /// unreadable or malformed layout or content.
    Result Build(const std::filesystem::path& layout);
    Result BuildText(const std::string& layoutXml);
    /// The scene file and, next to it, a PNG map of the road from above.
    static bool Save(const Result& result, const std::filesystem::path& scene, std::string& error);
    static bool SaveMap(const Result& result, const std::filesystem::path& png);

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace Tandor
