/// Where the collision code reports problems: a replaceable sink, so tests can see the messages
/// and the game can route them to the engine log.
#pragma once

#include <functional>
#include <string_view>

namespace Tandor {

class PhysicsLog {
public:
    enum class Severity { Warning, Error };
    using Sink = std::function<void(Severity, std::string_view)>;

    static void Error(std::string_view message);
    static void Warning(std::string_view message);
    /// An empty sink restores the default, which writes to standard error.
    static void SetSink(Sink sink);
};

} // namespace Tandor
