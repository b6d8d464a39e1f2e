/// `tandor-tools view SCENE [--screenshot PNG]`: shows a development scene in a window, or draws
/// one frame of it into a picture without needing a display.
#pragma once

#include <optional>
#include <string>

namespace Tandor::Tools {

struct ViewOptions {
    std::string Scene;
    std::optional<std::string> Screenshot; ///< PNG path; no window is shown when set.
    int Width = 1280, Height = 720;        ///< Pixels.
};

/// Returns the process exit code; errors go to standard error as one line.
int RunView(const ViewOptions& options);

} // namespace Tandor::Tools
