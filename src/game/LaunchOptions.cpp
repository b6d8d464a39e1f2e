/*
 * Reads the command line into LaunchOptions and checks what the parser itself does not: the window
 * size, the server's scheme and the device id's length. The first problem prints its line and
 * returns 2; an empty result means the program may go on. Values are stored while parsing, so
 * options can be partly filled after a failure.
 */
#include "game/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

namespace Tandor {

namespace {
// Both numbers must use up their whole side of the x: "1280x720" passes, while "1280x720p" stops
// short of the end and fails. Width and height may already be overwritten when this returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [endW, errW] = std::from_chars(begin, begin + x, width);
    auto [endH, errH] = std::from_chars(begin + x + 1, end, height);
    return errW == std::errc() && errH == std::errc() && endW == begin + x && endH == end && width >= 320 &&
           height >= 240 && width <= 8192 && height <= 8192;
}
} // namespace

std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& options) {
    CLI::App app{"Tandor: a time-trial racing game"};
    app.add_option("--data-dir", options.DataDir, "Folder for saved data (default $XDG_DATA_HOME/tandor)");
    app.add_option("--server", options.Server, "Backend address, http://HOST:PORT; none runs one here");
    app.add_option("--device-id", options.DeviceId, "Sign in as this device");
    app.add_option("--social-token", options.SocialToken, "Token for the social sign-in");
    std::string size;
    app.add_option("--size", size, "Window size, WxH (default 1280x720)");
    app.add_flag("--fullscreen", options.Fullscreen, "Fill the screen");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "tandor: " << e.what() << "\n";
        return 2;
    }
    if (!size.empty() && !ParseSize(size, options.Width, options.Height)) {
        std::cerr << "tandor: --size must look like 1280x720, between 320x240 and 8192x8192\n";
        return 2;
    }
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    if (options.Server && options.Server->rfind("http://", 0) != 0 &&
        options.Server->rfind("https://", 0) != 0) {
        std::cerr << "tandor: --server must be an http:// or https:// address\n";
        return 2;
    }
    if (options.DeviceId && (options.DeviceId->empty() || options.DeviceId->size() > 128)) {
        std::cerr << "tandor: --device-id must be 1 to 128 characters\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace Tandor
