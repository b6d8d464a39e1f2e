/// The device's id and language as the game asks for them: never throwing, empty (nullopt) when
/// they cannot be read.
#pragma once

#include <optional>
#include <string>

namespace Vantle {

class PlatformUtils {
public:
    /// The device id kept in the data folder; nullopt, after logging "Failed to retrieve device
    /// id." and the cause, when it can be neither read nor made.
    static std::optional<std::string> GetDeviceId();
    /// Language and country joined by "-" ("en-GB"; "en-" without a country); the empty string
    /// when the environment names no locale, as the invariant culture has no name. Nullopt, after
    /// logging the cause, when it cannot be read.
    static std::optional<std::string> GetDeviceLocale();
};

} // namespace Vantle
