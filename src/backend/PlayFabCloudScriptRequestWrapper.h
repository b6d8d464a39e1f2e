/// The one way the game calls its cloud functions: by name, with one argument object, on the
/// revision the last heartbeat pinned, refusing a second call of a function still in flight.
#pragma once

#include "backend/PlayFabAPIRequestWrapper.h"
#include "backend/client/PlayFabRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vantle::PlayFab {

class PlayFabCloudScriptRequestWrapper
    : public PlayFabAPIRequestWrapper<ExecuteCloudScriptRequest, ExecuteCloudScriptResult> {
public:
    using ObjectCallback = std::function<void(const std::string& resultJson)>; ///< "" when none.

    static inline std::optional<int> Revision;
    static inline std::optional<CloudScriptRevisionOption> RevisionOption;
    static inline bool AbortDuplicates = true;

    PlayFabCloudScriptRequestWrapper(const std::string& functionName, std::string parameterJson);
    PlayFabCloudScriptRequestWrapper(const std::string& functionName, std::string parameterJson,
                                     std::optional<CloudScriptRevisionOption> revisionOption,
                                     std::optional<int> revision);
    PlayFabCloudScriptRequestWrapper(TargetCall target, ExecuteCloudScriptRequest request);

    /// The object the function of the finished run returned, as JSON text; empty when none.
    std::string FunctionResult() const;

    static void Execute(const std::string& functionName, std::string parameterJson,
                        std::optional<CloudScriptRevisionOption> revisionOption, std::optional<int> revision,
                        const ObjectCallback& onSuccess, const FailureCallback& onFailure);
    /// On the pinned revision.
    static void Execute(const std::string& functionName, std::string parameterJson,
                        const ObjectCallback& onSuccess, const FailureCallback& onFailure);

    /// Names of the functions sent and not yet answered, once per call.
    static const std::vector<std::string>& ActiveFunctions() { return sActiveFunctions; }
    /// Given instead of sending a call whose function is still running (code 1210).
    static const PlayFabError sAbortDuplicatesError;
    /// Given for an answer that carries the script's own error (code 1210).
    static const PlayFabError sVantlePlayFabCloudScriptError;
    /// Forgets the calls in flight and the pinned revision: a sign-in starts clean.
    static void ResetForSignIn();

protected:
    void Call(SuccessCallback onSuccess, FailureCallback onFailure) override;

private:
    static void Send(const ExecuteCloudScriptRequest& request, const SuccessCallback& onSuccess,
                     const FailureCallback& onFailure);

    static inline std::vector<std::string> sActiveFunctions;
    static inline uint64_t sEpoch = 0;
};

} // namespace Vantle::PlayFab
