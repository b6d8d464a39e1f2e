/*
 * Wraps the engine's device queries so that standard exceptions are logged and become nullopt.
 */
#include "framework/PlatformUtils.h"

#include "engine/platform/Device.h"
#include "framework/Logger.h"

#include <stdexcept>

namespace Vantle {

std::optional<std::string> PlatformUtils::GetDeviceId() {
    try {
        std::optional<std::string> id = Engine::Device::Id();
        // Throwing here sends a missing id through the same logging as a failed read.
        if (!id) throw std::runtime_error("the device id can be neither read nor stored");
        return id;
    } catch (const std::exception& e) {
        Logger::LogError("Failed to retrieve device id.");
        Logger::LogException(e);
        return std::nullopt;
    }
}

std::optional<std::string> PlatformUtils::GetDeviceLocale() {
    try {
        // A missing locale becomes an empty string, which keeps nullopt for failure alone.
        return Engine::Device::Locale().value_or(std::string());
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return std::nullopt;
    }
}

} // namespace Vantle
