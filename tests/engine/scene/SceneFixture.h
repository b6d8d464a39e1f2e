// A clean engine for each test on a manual clock, with errors collected instead of printed.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Testing {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mCapture.emplace();
        mClockScope.emplace(Clock);
        FrameLoop::Reset();
        // One fixed step per frame (the first frame has no elapsed time, so no step).
        FrameLoop::SetTargetFrameRate(Time::FixedStepRate);
    }
    void TearDown() override {
        FrameLoop::Reset();
        mClockScope.reset();
        mCapture.reset();
    }
    void Frame() { FrameLoop::RunFrame(); }
    void Frames(int64_t count) { FrameLoop::RunFrames(count); }

    /// Errors and exceptions logged so far, in order.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : mCapture->Entries())
            if (entry.Type == LogType::Error || entry.Type == LogType::Exception)
                errors.push_back(entry.Message);
        return errors;
    }

    ManualClock Clock;
    /// Hook journal for recorders; it outlives the scene, which is torn down after the test.
    std::vector<std::string> Entries;

private:
    std::optional<LogCapture> mCapture;
    std::optional<ScopedClock> mClockScope;
};

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

/// Writes every hook it gets into a shared journal as "tag:Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string tag = "r")
        : mJournal(journal), mTag(std::move(tag)) {}
    std::function<void(Recorder&)> OnUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (OnUpdate) OnUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { mJournal.push_back(mTag + ":" + hook); }
    std::vector<std::string>& mJournal;
    std::string mTag;
};

} // namespace Engine::Testing
