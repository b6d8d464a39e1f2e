/*
 * Sends cloud function calls and keeps a list of the names still in flight. The static Execute
 * calls and the retrying Run of the base class both end in Send, unless a wrapper was built with
 * its own Target. Send refuses a duplicate or simulates a failure before anything goes out;
 * otherwise it lists the name, and the answer takes it off again before the caller's callback
 * runs. The list, the epoch and the pinned revision are static, shared by all wrappers, and
 * ResetForSignIn clears or advances them together.
 */
#include "backend/PlayFabCloudScriptRequestWrapper.h"

#include "backend/client/PlayFabClient.h"

#include <fmt/format.h>

#include <algorithm>

namespace Vantle::PlayFab {

namespace {

ExecuteCloudScriptRequest MakeRequest(const std::string& name, std::string parameter,
                                      std::optional<CloudScriptRevisionOption> option,
                                      std::optional<int> revision) {
    ExecuteCloudScriptRequest r;
    r.FunctionName = name;
    // An empty parameter becomes an empty JSON object, so the function is still given an object as
    // its argument.
    r.FunctionParameter = parameter.empty() ? std::string("{}") : std::move(parameter);
    r.RevisionSelection = option;
    r.SpecificRevision = revision;
    return r;
}

PlayFabError Error1210(const char* message) {
    PlayFabError e;
    e.Error = PlayFabErrorCode::CloudScriptAPIRequestError;
    e.ErrorName = "CloudScriptAPIRequestError";
    e.ErrorMessage = message;
    return e;
}

/// A function that returned something other than an object is answered as having returned
/// nothing: the call itself worked.
bool IsObjectText(const std::string& text) {
    // Looks only at the first character: {"a":1} passes, while [1], 5, null and text with leading
    // white space do not. The rest is not parsed.
    return !text.empty() && text.front() == '{';
}

} // namespace

const PlayFabError PlayFabCloudScriptRequestWrapper::sAbortDuplicatesError =
    Error1210("Attempting to execute cloud script function whilst another instance already running.");
const PlayFabError PlayFabCloudScriptRequestWrapper::sVantlePlayFabCloudScriptError =
    Error1210("VantlePlayFab: An error occurred during execution. See Log.");

void PlayFabCloudScriptRequestWrapper::ResetForSignIn() {
    sActiveFunctions.clear();
    // Answers to calls sent before the reset may still arrive. The new epoch makes their clean-up
    // do nothing, so they cannot remove a name listed since.
    ++sEpoch;
    Revision.reset();
    RevisionOption.reset();
}

// The pinned revision is copied into the request here, not when the task runs, so a wrapper built
// before the pin changes keeps the older one through all its retries.
PlayFabCloudScriptRequestWrapper::PlayFabCloudScriptRequestWrapper(const std::string& functionName,
                                                                   std::string parameterJson)
    : PlayFabCloudScriptRequestWrapper(functionName, std::move(parameterJson), RevisionOption, Revision) {}

// The null Target makes Call use Send, and with it the duplicate check.
PlayFabCloudScriptRequestWrapper::PlayFabCloudScriptRequestWrapper(
    const std::string& functionName, std::string parameterJson,
    std::optional<CloudScriptRevisionOption> option, std::optional<int> revision)
    : PlayFabAPIRequestWrapper(nullptr,
                               MakeRequest(functionName, std::move(parameterJson), option, revision)) {}

PlayFabCloudScriptRequestWrapper::PlayFabCloudScriptRequestWrapper(TargetCall target,
                                                                   ExecuteCloudScriptRequest request)
    : PlayFabAPIRequestWrapper(std::move(target), std::move(request)) {}

std::string PlayFabCloudScriptRequestWrapper::FunctionResult() const {
    // Gives the same empty text before a run, after a failed run and for a result that is not an
    // object; Result and Error tell these apart.
    if (!Result || !IsObjectText(Result->FunctionResult)) return {};
    return Result->FunctionResult;
}

void PlayFabCloudScriptRequestWrapper::Send(const ExecuteCloudScriptRequest& request,
                                            const SuccessCallback& onSuccess,
                                            const FailureCallback& onFailure) {
    const std::string& name = request.FunctionName;
    // Matching is by function name alone, so a call with other arguments is refused too. Both
    // early exits come before the name is listed and so leave the list as it was.
    if (AbortDuplicates &&
        std::find(sActiveFunctions.begin(), sActiveFunctions.end(), name) != sActiveFunctions.end()) {
        Engine::Log::Error(fmt::format("Caught duplicate cloudscript function call: {0}", name));
        PlayFabErrorHelper::Log(sAbortDuplicatesError);
        if (onFailure) onFailure(sAbortDuplicatesError);
        return;
    }
    if (PlayFabErrorHelper::SimulateFailure) {
        PlayFabErrorHelper::Log(PlayFabErrorHelper::SimulatedFailureError());
        if (onFailure) onFailure(PlayFabErrorHelper::SimulatedFailureError());
        return;
    }
    // Listed before sending, so that the clean-up finds the name even if the answer comes while
    // ExecuteCloudScript is still running.
    sActiveFunctions.push_back(name);
    // Holds copies of the name and epoch, since the request may be gone by then. Example: a call
    // sent in epoch 0 is answered after a sign-in has moved to 1; 0 differs from 1, so the new
    // player's entry of the same name stays.
    auto done = [name, epoch = sEpoch] {
        if (epoch != sEpoch) return; // a call of the signed-out player: its name went with it
        auto it = std::find(sActiveFunctions.begin(), sActiveFunctions.end(), name);
        // Removes one entry per answer; with AbortDuplicates off, a name can be listed several
        // times.
        if (it != sActiveFunctions.end()) sActiveFunctions.erase(it);
    };
    PlayFabClient::Instance().ExecuteCloudScript(
        request,
        [done, onSuccess, onFailure](const ExecuteCloudScriptResult& result) {
            // Must come before the callbacks: one of them may call the same function again, which
            // would otherwise be refused as a duplicate.
            done();
            PlayFabErrorHelper::Log(result);
            // The request went through but the script itself failed. The caller gets the fixed
            // error, and the details go only to the log.
            if (result.Error) {
                if (onFailure) onFailure(sVantlePlayFabCloudScriptError);
            } else if (onSuccess) {
                onSuccess(result);
            }
        },
        [done, onFailure](const PlayFabError& error) {
            done();
            PlayFabErrorHelper::Log(error);
            if (onFailure) onFailure(error);
        });
}

void PlayFabCloudScriptRequestWrapper::Execute(const std::string& functionName, std::string parameterJson,
                                               std::optional<CloudScriptRevisionOption> revisionOption,
                                               std::optional<int> revision, const ObjectCallback& onSuccess,
                                               const FailureCallback& onFailure) {
    Send(
        MakeRequest(functionName, std::move(parameterJson), revisionOption, revision),
        [onSuccess](const ExecuteCloudScriptResult& result) {
            if (onSuccess)
                onSuccess(IsObjectText(result.FunctionResult) ? result.FunctionResult : std::string());
        },
        onFailure);
}

void PlayFabCloudScriptRequestWrapper::Execute(const std::string& functionName, std::string parameterJson,
                                               const ObjectCallback& onSuccess,
                                               const FailureCallback& onFailure) {
    Execute(functionName, std::move(parameterJson), RevisionOption, Revision, onSuccess, onFailure);
}

void PlayFabCloudScriptRequestWrapper::Call(SuccessCallback onSuccess, FailureCallback onFailure) {
    // A given Target replaces Send entirely, so its calls are neither listed nor checked for
    // duplicates.
    if (Target)
        Target(Request, std::move(onSuccess), std::move(onFailure));
    else
        Send(Request, onSuccess, onFailure);
}

} // namespace Vantle::PlayFab
