/// `tandor-tools view SCENE [--screenshot PNG] [--size WxH]`: shows a development scene in a
/// window, or draws one frame of it into a picture.
#pragma once

#include <string>

namespace Tandor::Tools {

struct ViewOptions {
    std::string Scene;
    std::string Screenshot; ///< Empty: open a window and run until it is closed.
    int Width = 1280, Height = 720;
};

/// Parses "1280x720"; false when it is not two positive numbers.
bool ParseSize(const std::string& text, int& width, int& height);

/// Returns the process exit code; errors go to standard error as one line.
int RunView(const ViewOptions& options);

} // namespace Tandor::Tools
