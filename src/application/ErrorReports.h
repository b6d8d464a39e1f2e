/// Sends the errors and exceptions the log receives, from any thread, to the backend as the
/// player event "player_error_report": at most one report every few seconds, each with a bounded
/// number of distinct errors and how often each occurred. Errors wait while nobody is signed in.
#pragma once

#include "engine/core/ConcurrentStack.h"
#include "engine/core/Log.h"
#include "engine/scene/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantle {

class VantleApplication;

class ErrorReports {
public:
    struct PlayStreamError {
        std::string Error;
        int InstanceCount = 0;
    };

    explicit ErrorReports(VantleApplication& application) : mApplication(application) {}
    ~ErrorReports();
    ErrorReports(const ErrorReports&) = delete;
    ErrorReports& operator=(const ErrorReports&) = delete;

    /// Starts capturing and the report task when the application asks for error reports.
    void Start();
    /// One report; onComplete runs once it is done, whatever the outcome.
    void SendErrorReport(std::function<void()> onComplete);
    /// Stops capturing (at quit) after a last report.
    void Stop();

    size_t Waiting() const { return mErrorStack ? mErrorStack->Count() : 0; }
    /// Two lines are the same error when they match after the time stamp.
    static bool SameError(const std::string& a, const std::string& b);

private:
    Engine::Task ReportLoop();

    VantleApplication& mApplication;
    std::shared_ptr<Engine::ConcurrentStack<std::string>> mErrorStack;
    Engine::Log::CallbackId mCallback = 0;
    Engine::TaskHandle mErrorTask;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Vantle
