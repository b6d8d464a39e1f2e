// A real server on loopback on a manual clock that the frame loop moves, the game's backend
// client pointed at it, and a component to run tasks on.
#pragma once

#include "backend/FacebookHelper.h"
#include "backend/PlayFabCloudScriptRequestWrapper.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/client/PlayFabClient.h"
#include "engine/core/LogCapture.h"
#include "engine/core/WorkerPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace Vantle::Testing {

class TaskHost final : public Engine::Component {};

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Capture.emplace();
        Server.emplace();
        ClockScope.emplace(Server->Clock);
        Engine::FrameLoop::Reset();
        Engine::FrameLoop::SetTargetFrameRate(60);
        Client().ServerUrl = Server->Server->Url();
        Client().ForgetAllCredentials();
        PlayFab::PlayFabCloudScriptRequestWrapper::ResetForSignIn();
        PlayFab::PlayFabErrorHelper::SimulateFailure = false;
        FacebookHelper::Reset();
        Host = &Engine::SceneObject::Create("host").AddComponent<TaskHost>();
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& e : Capture->Entries())
                std::fprintf(stderr, "log: %s\n", e.Message.c_str());
        Client().WaitIdle();
        Engine::FrameLoop::RunFrame();
        Client().ForgetAllCredentials();
        Client().CloseConnections();
        Engine::FrameLoop::Reset();
        ClockScope.reset();
        Server.reset();
        Capture.reset();
    }

    static PlayFab::PlayFabClient& Client() { return PlayFab::PlayFabClient::Instance(); }

    /// Lets calls in flight answer and background decoding finish, so the next frame sees both.
    static void Settle() {
        Client().WaitIdle();
        Engine::WorkerPool::Shared().WaitIdle();
    }

    /// Runs frames, letting every call in flight answer before each, until the condition holds.
    bool Pump(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Settle();
            Engine::FrameLoop::RunFrame();
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Settle();
            Engine::FrameLoop::RunFrame();
        }
    }

    /// Signs in with a custom id and waits; the player id, or empty on failure.
    std::string SignIn(const std::string& id, bool create = true) {
        std::optional<std::string> player;
        Client().LoginWithCustomID(
            id, create, [&](const PlayFab::LoginResult& r) { player = r.PlayFabId; },
            [&](const PlayFab::PlayFabError&) { player = ""; });
        Pump([&] { return player.has_value(); });
        return player.value_or("");
    }

    std::optional<Engine::LogCapture> Capture;
    std::optional<Tandor::Testing::RunningServer> Server;
    std::optional<Engine::ScopedClock> ClockScope;
    TaskHost* Host = nullptr;
};

} // namespace Vantle::Testing
