// A clean scene for each timeline test, and a director on an object in it.
#pragma once

#include "engine/scene/ComponentLists.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

#include <gtest/gtest.h>

namespace TimelineTesting {

class TimelineFixture : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::SceneManager::Reset();
        Engine::Object::FlushDestroyed();
        Engine::detail::ComponentLists::Instance().Clear();
    }

    /// A director on a fresh object, with nothing to play on waking.
    Engine::PlayableDirector& MakeDirector(const char* name = "Director") {
        return Engine::SceneObject::Create(name).AddComponent<Engine::PlayableDirector>();
    }
};

} // namespace TimelineTesting
