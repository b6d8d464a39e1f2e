/// The records of the service's calls that the game reads field by field. Values that stay
/// opaque to the client (function arguments and results, data values) travel as JSON text.
#pragma once

#include "engine/core/DateTime.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantle::PlayFab {

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;
    bool NewlyCreated = false;
};

/// Which revision of the cloud functions runs a call.
enum class CloudScriptRevisionOption { Live = 0, Latest = 1, Specific = 2 };

struct ExecuteCloudScriptRequest {
    std::string FunctionName;
    std::string FunctionParameter = "{}"; ///< JSON text of the argument object.
    std::optional<CloudScriptRevisionOption> RevisionSelection;
    std::optional<int> SpecificRevision;
};

struct LogStatement {
    std::string Level;
    std::string Message;
};

struct ScriptExecutionError {
    std::string Error;
    std::string Message;
    std::string StackTrace;
};

struct ExecuteCloudScriptResult {
    std::string FunctionName;
    std::string FunctionResult; ///< JSON text of what the function returned; empty for nothing.
    std::vector<LogStatement> Logs;
    std::optional<ScriptExecutionError> Error;
};

struct UserDataRecord {
    std::string Value; ///< JSON text.
};

struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
};

} // namespace Vantle::PlayFab
