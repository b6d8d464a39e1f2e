// A clean engine for each timeline test, on a manual clock, and a director on an object in it.
#pragma once

#include "engine/core/Clock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include <optional>

namespace TimelineTesting {

class TimelineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mClockScope.emplace(Clock);
        Engine::FrameLoop::Reset();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Object::FlushDestroyed();
        mClockScope.reset();
    }

    /// A director on a fresh object, with nothing to play on waking.
    Engine::PlayableDirector& MakeDirector(const char* name = "Director") {
        return Engine::SceneObject::Create(name).AddComponent<Engine::PlayableDirector>();
    }

    Engine::ManualClock Clock;

private:
    std::optional<Engine::ScopedClock> mClockScope;
};

} // namespace TimelineTesting
