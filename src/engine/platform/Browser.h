/// Opens a web address in the desktop's browser, by running the opener program directly with the
/// address as its one argument: no shell ever reads the address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Browser {
public:
    /// Only http and https addresses without spaces or control characters are opened; others are
    /// refused (false, logged). Returns once the opener has started.
    static bool OpenUrl(std::string_view url);
    /// As OpenUrl, but waits for the opener and gives its exit status (nullopt when refused or
    /// when it could not run).
    static std::optional<int> OpenUrlAndWait(std::string_view url);

    static bool IsOpenable(std::string_view url);

    /// The program run to open an address; "xdg-open" (looked up in PATH) by default.
    static void SetOpener(std::string program);
};

} // namespace Engine
