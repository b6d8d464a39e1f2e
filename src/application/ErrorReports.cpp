/*
 * Collects error lines from the log and sends them to PlayFab in merged batches. A log callback,
 * on whichever thread logged, formats each line and pushes it on a shared stack; ReportLoop waits
 * for lines and has SendErrorReport pop, count and send them. Lines from a failed report go back
 * on the stack. Start must run first, as it creates the stack.
 */
#include "application/ErrorReports.h"

#include "application/VantleApplication.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"

#include <nlohmann/json.hpp>

namespace Vantle {

using Json = nlohmann::ordered_json;
using namespace Vantle::PlayFab;

namespace {
/// "[" + the 28-character time stamp + "]" come first; what follows is the error itself.
constexpr size_t kStampLength = 30;
} // namespace

// The listener left in GoingAwayListeners checks this flag before it uses the object.
ErrorReports::~ErrorReports() {
    *mAlive = false;
    if (mCallback) Engine::Log::RemoveCallback(mCallback);
}

bool ErrorReports::SameError(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // Lines no longer than the stamp have nothing after it to compare, so they must match whole.
    if (a.size() <= kStampLength) return a == b;
    return a.compare(kStampLength, std::string::npos, b, kStampLength, std::string::npos) == 0;
}

void ErrorReports::Start() {
    // Does nothing when reporting is switched off or already started.
    if (!mApplication._errorsAsPlaystreamEvents || mErrorTask) return;
    mErrorStack = std::make_shared<Engine::ConcurrentStack<std::string>>();
    // Runs on whatever thread wrote the entry: it only formats and pushes.
    mCallback = Engine::Log::AddCallback([stack = mErrorStack](const Engine::LogEntry& entry) {
        if (entry.Type != Engine::LogType::Error && entry.Type != Engine::LogType::Exception) return;
        std::string line = "[" + VantleApplication::UTCServerTime().ToIsoString() + "] ";
        line.append(entry.Message);
        line += " | ";
        line.append(entry.StackTrace);
        stack->Push(std::move(line));
    });
    mErrorTask = mApplication.StartTask(ReportLoop());
    // Pausing or quitting sends what has gathered at once: the program may not come back.
    mApplication.GoingAwayListeners.push_back([this, alive = mAlive] {
        if (*alive) SendErrorReport(nullptr);
    });
}

void ErrorReports::Stop() {
    // The report goes first, and the callback id is then zeroed so that the destructor does not
    // remove it a second time.
    SendErrorReport(nullptr);
    if (mCallback) Engine::Log::RemoveCallback(mCallback);
    mCallback = 0;
}

Engine::Task ErrorReports::ReportLoop() {
    auto* stack = mErrorStack.get();
    for (;;) {
        co_await Engine::WaitUntil([stack] { return !stack->Empty(); });
        auto done = std::make_shared<bool>(false);
        SendErrorReport([done] { *done = true; });
        bool* d = done.get();
        // Waiting for the answer keeps this loop to one report at a time. With nobody signed in
        // the report completes at once, and the loop tries again after the pause.
        co_await Engine::WaitUntil([d] { return *d; });
        co_await Engine::WaitRealSeconds(float(mApplication.CloudScriptErrorReportFrequency));
    }
}

void ErrorReports::SendErrorReport(std::function<void()> onComplete) {
    auto complete = [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    };
    if (!mApplication.PlayerSession || !mErrorStack || mErrorStack->Empty()) {
        complete();
        return;
    }
    std::vector<PlayStreamError> errors;
    int distinct = 0;
    // Only distinct errors count towards the limit. With 10, popping ends as soon as the tenth
    // distinct one is found, and the remaining lines wait for a later report.
    while (distinct < mApplication.CloudScriptErrorReportMaxUniqueErrors) {
        auto line = mErrorStack->TryPop();
        if (!line) break;
        auto same = std::find_if(errors.begin(), errors.end(),
                                 [&](const PlayStreamError& e) { return SameError(e.Error, *line); });
        // A repeat only raises the count, so the entry keeps the time stamp of the line popped
        // first.
        if (same != errors.end()) {
            ++same->InstanceCount;
        } else {
            errors.push_back({std::move(*line), 1});
            ++distinct;
        }
    }
    if (errors.empty()) {
        complete();
        return;
    }
    // The keys are the positions as text: two distinct errors give "0" and "1".
    Json body = Json::object();
    for (size_t i = 0; i < errors.size(); ++i)
        body[std::to_string(i)] =
            Json{{"Error", errors[i].Error}, {"InstanceCount", errors[i].InstanceCount}};
    // The callbacks hold the stack and the errors themselves, so the answer may arrive after this
    // object is gone. An error counted 3 times is pushed back 3 times, which gives the same count
    // next time.
    PlayFabClient::Instance().WritePlayerEvent(
        "player_error_report", body.dump(), complete,
        [stack = mErrorStack, errors, complete](const PlayFabError& error) {
            // Nothing is lost: the errors wait for the next report, counts and all.
            for (const PlayStreamError& e : errors)
                for (int n = 0; n < e.InstanceCount; ++n)
                    stack->Push(e.Error);
            PlayFabErrorHelper::Log(error);
            complete();
        });
}

} // namespace Vantle
