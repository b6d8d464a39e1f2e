/// Facts about the machine the game runs on: its random id, language, model and platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Device {
public:
    /// A random id made on first use and kept in the data folder, readable by its owner only.
    /// Nullopt (logged) when it can be neither read nor stored.
    static std::optional<std::string> Id();
    /// Language and country joined by "-" ("en-GB", or "en-" without a country) from the
    /// environment's locale; nullopt when none is set (or it is "C" or "POSIX").
    static std::optional<std::string> Locale();
    /// Language and country of a POSIX locale name such as "pt_BR.UTF-8@euro".
    static std::optional<std::string> LocaleFromPosix(std::string_view name);
    /// The machine's product name, or the kernel's machine type when there is none.
    static std::string Model();
    static std::string Type() { return "Desktop"; }
    static std::string Platform() { return "Linux"; }
};

} // namespace Engine
