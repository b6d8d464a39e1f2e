/// The bake step for sound: synthesises every sound description of the content into a clip file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class SoundBaker {
public:
    struct Result {
        int Written = 0; ///< Clips made or replaced.
        int Kept = 0;    ///< Clips whose description had not changed.
        int Removed = 0; ///< Clips that no description makes any more.
    };

    /// Writes <bakedContentRoot>/audio/clips/<name>.wav for every SoundDescription in the content
    /// catalogue, remaking only those whose description changed. Throws std::runtime_error, one problem
    /// per line, when the sound content is wrong (see Check); nothing is written then.
    static Result Bake(const std::filesystem::path& bakedContentRoot);

    /// Everything wrong with the sound content, one line each: broken entries (with file and line), bad
    /// values, bank sounds that no description makes, an event name used by two banks. Empty when sound.
    static std::vector<std::string> Check();
};

} // namespace Engine
