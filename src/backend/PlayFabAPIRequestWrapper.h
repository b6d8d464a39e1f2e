/// A backend call that retries itself as a per-frame task: at most a given number of attempts,
/// spaced in scaled game time, the spacing growing after each error the service may clear by itself.
#pragma once

#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/core/Log.h"
#include "engine/scene/Task.h"

#include <functional>
#include <memory>
#include <optional>

namespace Vantle::PlayFab {

template <class TRequest, class TResult>
class PlayFabAPIRequestWrapper {
public:
    using SuccessCallback = std::function<void(const TResult&)>;
    using FailureCallback = std::function<void(const PlayFabError&)>;
    using TargetCall = std::function<void(const TRequest&, SuccessCallback, FailureCallback)>;

    std::optional<TResult> Result;     ///< The answer of the last successful run.
    std::optional<PlayFabError> Error; ///< What ended the last failed run.
    TargetCall Target;
    TRequest Request;

    PlayFabAPIRequestWrapper(TargetCall target, TRequest request)
        : Target(std::move(target)), Request(std::move(request)) {}
    virtual ~PlayFabAPIRequestWrapper() = default;

    bool Running() const { return mRunning; }
    void Reset() {
        Result.reset();
        Error.reset();
    }

    /// The task ends once `Result` or `Error` is set. The wrapper must outlive it.
    Engine::Task Run(int retryLimit, float retrySeconds, float failureIntervalSeconds) {
        if (mRunning) {
            Engine::Log::Error("Request is already running.");
            co_return;
        }
        mRunning = true;
        Reset();
        // A retry belongs to the player who asked: after a log-out it would go out with whoever
        // signed in next, so it ends there as a failure instead.
        const uint64_t generation = PlayFabClient::Instance().CredentialGeneration();
        int attempts = 0;
        float spacing = retrySeconds;
        for (;;) {
            // Each attempt has slots of its own, so a late answer to an earlier attempt cannot
            // land in this one, and an answer after the task has gone writes into nothing.
            auto result = std::make_shared<std::optional<TResult>>();
            auto error = std::make_shared<std::optional<PlayFabError>>();
            if (PlayFabErrorHelper::SimulateFailure)
                *error = PlayFabErrorHelper::SimulatedFailureError();
            else
                Call([result](const TResult& r) { *result = r; },
                     [error](const PlayFabError& e) { *error = e; });
            auto* r = result.get();
            auto* e = error.get();
            co_await Engine::WaitUntil([r, e] { return r->has_value() || e->has_value(); });
            if (result->has_value()) {
                Result = std::move(**result);
                mRunning = false;
                co_return;
            }
            PlayFabErrorHelper::Log(**error);
            auto policy = PlayFabErrorHelper::RetryPolicy(**error);
            ++attempts;
            if (policy == PlayFabErrorHelper::ErrorRetryPolicy::Never || attempts >= retryLimit) {
                Error = std::move(**error);
                mRunning = false;
                co_return;
            }
            co_await Engine::WaitSeconds(spacing);
            if (generation != PlayFabClient::Instance().CredentialGeneration()) {
                Error = SignedOutError();
                mRunning = false;
                co_return;
            }
            if (policy == PlayFabErrorHelper::ErrorRetryPolicy::Sometimes) spacing += failureIntervalSeconds;
        }
    }

    static PlayFabError SignedOutError() {
        PlayFabError e;
        e.Error = PlayFabErrorCode::NotAuthenticated;
        e.ErrorName = "NotAuthenticated";
        e.ErrorMessage = "The player signed out before the call was retried.";
        return e;
    }

protected:
    virtual void Call(SuccessCallback onSuccess, FailureCallback onFailure) {
        if (Target) Target(Request, std::move(onSuccess), std::move(onFailure));
    }

private:
    bool mRunning = false;
};

} // namespace Vantle::PlayFab
