/// The progress of a scene load or unload that completes over frames. A load stops at 0.9 until
/// `AllowSceneActivation` is set; loads activate in the order they were asked for.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Task.h"

#include <memory>
#include <string>

namespace Engine {

class Scene;

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    enum class Kinds { Load, Unload };

    /// Set to false before the next frame to hold a load at 0.9 once it is ready.
    bool AllowSceneActivation = true;

    Kinds Kind() const { return mKind; }
    const std::string& SceneName() const { return mSceneName; }
    /// 0 when asked, 0.9 once ready to activate, 1 when done.
    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    /// False when the scene was unknown, or its builder threw (the scene then stays as far as
    /// it was built).
    bool Succeeded() const { return mSucceeded; }
    /// The loaded scene once done; null for a failed load or an unload.
    Scene* GetScene() const;

    /// Called once when the operation is done; at once when it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    /// The same, skipped when `owner` is destroyed first.
    void OnCompleted(const Object& owner, std::function<void(AsyncOperation&)> callback);

    /// Lets a task wait for it: `co_await *operation;`.
    detail::WaitAwaiter operator co_await();

    AsyncOperation(Kinds kind, std::string sceneName) : mKind(kind), mSceneName(std::move(sceneName)) {}

private:
    friend class SceneManager;
    void Finish(Scene* scene, bool succeeded);

    Kinds mKind;
    std::string mSceneName;
    float mProgress = 0;
    bool mDone = false;
    bool mSucceeded = false;
    bool mReady = false;
    std::shared_ptr<detail::ObjectLife> mScene;
    Event<AsyncOperation&> mCompleted;
};

} // namespace Engine
