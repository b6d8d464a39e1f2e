#include "backend/PlayFabAPIRequestWrapper.h"
#include "backend/PlayFabErrorHelper.h"
#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <deque>

using namespace Vantle::PlayFab;
using Policy = PlayFabErrorHelper::ErrorRetryPolicy;

namespace {

PlayFabError Err(int http, int code) {
    PlayFabError e;
    e.HttpCode = http;
    e.Error = code;
    e.HttpStatus = "Status" + std::to_string(http);
    e.ErrorMessage = "message";
    return e;
}

TEST(ErrorPolicy, TheSmallerOfTheHttpClassAndTheCodeClassDecides) {
    struct Case {
        int Http, Code;
        Policy Expected;
    };
    const Case cases[] = {
        {0, 2, Policy::Always},       {200, 0, Policy::Always},       {503, 2, Policy::Always},
        {0, 1123, Policy::Sometimes}, {400, 1123, Policy::Sometimes}, {408, 1342, Policy::Sometimes},
        {400, 1001, Policy::Never},   {500, 2, Policy::Never},        {501, 1123, Policy::Never},
        {502, 1, Policy::Never},      {-1, 0, Policy::Never},         {404, 1131, Policy::Never},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayFabErrorHelper::RetryPolicy(Err(c.Http, c.Code)), c.Expected)
            << c.Http << " " << c.Code;
}

TEST(ErrorPolicy, AnyHttpStatusCountsAsALocalConnectionError) {
    EXPECT_TRUE(PlayFabErrorHelper::IsLocalConnectionError(Err(404, 1074)));
    EXPECT_TRUE(PlayFabErrorHelper::IsLocalConnectionError(Err(0, 2)));
    EXPECT_FALSE(PlayFabErrorHelper::IsLocalConnectionError(Err(0, 1210)));
}

TEST(ErrorPolicy, LogsOnlyWhatNoRetryWillClear) {
    Engine::LogCapture capture;
    PlayFabErrorHelper::Log(Err(0, 2));      // always retried
    PlayFabErrorHelper::Log(Err(400, 1123)); // sometimes retried, with a status
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);
    PlayFabErrorHelper::Log(Err(0, 1123)); // the report alone
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1);
    PlayFabErrorHelper::Log(Err(400, 1001)); // status line, then the report
    auto lines = capture.Messages(Engine::LogType::Error);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Status400");
    PlayFabErrorHelper::LogPlayfab = false;
    PlayFabErrorHelper::Log(Err(400, 1001));
    PlayFabErrorHelper::LogPlayfab = true;
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 3);
}

TEST(ErrorPolicy, CloudFunctionLogsSkipInfoAndDebugAndReportTheScriptError) {
    Engine::LogCapture capture;
    ExecuteCloudScriptResult result;
    result.FunctionName = "EnterRace";
    result.Logs = {{"Info", "a"}, {"Debug", "b"}, {"Error", "c"}};
    result.Error = ScriptExecutionError{"JavascriptException", "boom", "at line 1"};
    PlayFabErrorHelper::Log(result);
    auto lines = capture.Messages(Engine::LogType::Error);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "c");
    EXPECT_EQ(lines[1],
              "Error in FunctionEnterRace: JavascriptException \n Message: boom \n StackTrace: at line 1");
}

class TaskHost final : public Engine::Component {};

/// A wrapper whose target answers from a script of outcomes, one per attempt, and notes when.
class RetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        mScope.emplace(mClock);
        Engine::FrameLoop::Reset();
        Engine::FrameLoop::SetTargetFrameRate(60);
        Host = &Engine::SceneObject::Create("host").AddComponent<TaskHost>();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        mScope.reset();
    }

    using Wrapper = PlayFabAPIRequestWrapper<int, int>;
    Wrapper MakeWrapper() {
        return Wrapper(
            [this](const int& request, Wrapper::SuccessCallback ok, Wrapper::FailureCallback fail) {
                Attempts.push_back(Engine::Time::Seconds());
                auto outcome = Script.front();
                Script.pop_front();
                if (outcome)
                    fail(*outcome);
                else
                    ok(request * 2);
            },
            21);
    }
    void RunToEnd(Wrapper& wrapper) {
        auto handle = Host->StartTask(wrapper.Run(3, 2, 2));
        for (int i = 0; i < 60 * 30 && handle.IsRunning(); ++i)
            Engine::FrameLoop::RunFrame();
    }

    std::deque<std::optional<PlayFabError>> Script;
    std::vector<double> Attempts;
    Engine::LogCapture Capture;
    TaskHost* Host = nullptr;

private:
    Engine::ManualClock mClock;
    std::optional<Engine::ScopedClock> mScope;
};

TEST_F(RetryTest, ANeverErrorEndsAfterOneAttempt) {
    Script = {Err(400, 1001)};
    auto w = MakeWrapper();
    RunToEnd(w);
    EXPECT_EQ(Attempts.size(), 1u);
    ASSERT_TRUE(w.Error);
    EXPECT_EQ(w.Error->Error, 1001);
    EXPECT_FALSE(w.Result);
}

TEST_F(RetryTest, SometimesErrorsWaitLongerEachTimeAlwaysErrorsDoNot) {
    Script = {Err(400, 1123), Err(400, 1123), std::nullopt};
    auto w = MakeWrapper();
    RunToEnd(w);
    ASSERT_EQ(Attempts.size(), 3u);
    EXPECT_NEAR(Attempts[1] - Attempts[0], 2.0, 0.05);
    EXPECT_NEAR(Attempts[2] - Attempts[1], 4.0, 0.05);
    ASSERT_TRUE(w.Result);
    EXPECT_EQ(*w.Result, 42);

    Attempts.clear();
    Script = {Err(0, 2), Err(0, 2), Err(0, 2), std::nullopt};
    RunToEnd(w);
    ASSERT_EQ(Attempts.size(), 3u) << "three attempts at most";
    EXPECT_NEAR(Attempts[2] - Attempts[1], 2.0, 0.05);
    EXPECT_TRUE(w.Error);
    EXPECT_FALSE(w.Result);
}

TEST_F(RetryTest, ASecondRunWhileBusyIsRefusedAndChangesNothing) {
    Script = {Err(0, 2), std::nullopt};
    auto w = MakeWrapper();
    auto first = Host->StartTask(w.Run(3, 2, 2));
    Engine::FrameLoop::RunFrame();
    EXPECT_TRUE(w.Running());
    Host->StartTask(w.Run(3, 2, 2));
    EXPECT_EQ(Capture.Count(Engine::LogType::Error, "Request is already running."), 1);
    for (int i = 0; i < 600 && first.IsRunning(); ++i)
        Engine::FrameLoop::RunFrame();
    EXPECT_EQ(Attempts.size(), 2u);
    EXPECT_TRUE(w.Result);
}

} // namespace
