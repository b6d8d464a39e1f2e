/// One queued read or write of a database connection. Backend request kinds derive from it and
/// carry what they send; the connection answers each handed-over request exactly once.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Vantle {

class DatabaseRequest {
public:
    virtual ~DatabaseRequest() = default;
    /// Gets the answer's JSON text, or nullopt when the request failed.
    std::function<void(std::optional<std::string> answer)> OnComplete;
};

} // namespace Vantle
