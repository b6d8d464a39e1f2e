/// Tells the backend which graphics tier the benchmark chose for this device, as the player event
/// "player_tiering_calculated", retried in the background.
#pragma once

#include "engine/scene/Task.h"

#include <string>

namespace Vantle {
class IApplication;
}

namespace Tandor {

/// The device kinds the event reports, by number.
enum class ReportedDeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
/// The operating platforms the event reports, by number.
enum class ReportedPlatform { Unknown = 0, Android = 1, IPhone = 2, Windows = 3, Mac = 4, Linux = 5 };

/// The event's body: "Platform", "Type" (the model name), "Model" (the device kind), "Tier",
/// "Version", in that order; stored events are read by these keys.
std::string TieringEventBody(ReportedPlatform platform, const std::string& deviceModel,
                             ReportedDeviceType type, int tier, int version);

/// Sends the event for this device on a task of the application: up to 3 attempts, 2 s apart.
void SendTieringCalculated(Vantle::IApplication& application, int tier, int version);

} // namespace Tandor
