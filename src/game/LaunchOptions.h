/// What the player asked for on the command line, checked before anything starts.
#pragma once

#include <optional>
#include <string>

namespace Tandor {

struct LaunchOptions {
    std::optional<std::string> DataDir;  ///< Replaces $XDG_DATA_HOME/tandor.
    std::optional<std::string> Server;   ///< Backend address; none runs the server in this process.
    std::optional<std::string> DeviceId; ///< Overrides the stored device id.
    std::optional<std::string> SocialToken;
    int Width = 1280, Height = 720; ///< Window size in pixels.
    bool Fullscreen = false;
};

/// Parses the command line. Returns the exit code to stop with (0 after --help) when the program
/// should not go on; bad input has been reported as one line on standard error.
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& options);

} // namespace Tandor
