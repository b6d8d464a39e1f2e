/// The bake step for sound: synthesises every described sound into a WAV file and publishes the banks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class SoundBaker {
public:
    /// The descriptions file inside the source folder; bank files live in its "banks" folder.
    static constexpr const char* DescriptionsFile = "sounds.yaml";
    static constexpr const char* BanksFolder = "banks";

    struct Result {
        int Written = 0; ///< Files made or replaced.
        int Kept = 0;    ///< Sounds whose inputs had not changed.
    };

    /// Reads sourceFolder (content/audio), writes outputFolder (build/content/audio): one WAV per described
    /// sound and a copy of every bank. Sounds are remade only when their description changed.
    /// Throws std::runtime_error, each problem on a line with file and line, when the content is wrong.
    static Result Bake(const std::filesystem::path& sourceFolder, const std::filesystem::path& outputFolder);

    /// The problems Bake would stop on, as "file:line: message"; empty when the content is sound.
    static std::vector<std::string> Check(const std::filesystem::path& sourceFolder);
};

} // namespace Engine
