/*
 * Finish stores the outcome of a scene operation and then runs the waiting callbacks. Callbacks
 * registered later run immediately, while a waiting task polls the same done flag.
 */
#include "engine/scene/AsyncOperation.h"

#include "engine/scene/Scene.h"

namespace Engine {

Scene* AsyncOperation::GetScene() const {
    return mScene != nullptr && mScene->Alive() ? static_cast<Scene*>(mScene->Target) : nullptr;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (mDone) {
        callback(*this);
        return;
    }
    mCompleted.Add(std::move(callback));
}

void AsyncOperation::OnCompleted(const Object& owner, std::function<void(AsyncOperation&)> callback) {
    if (!callback || owner.IsDestroyed()) return;
    if (mDone) {
        callback(*this);
        return;
    }
    mCompleted.Add(owner, std::move(callback));
}

detail::WaitAwaiter AsyncOperation::operator co_await() {
    std::weak_ptr<AsyncOperation> self = weak_from_this();
    // The condition holds a weak reference, so waiting does not keep the operation alive; one that
    // is gone ends the wait.
    return WaitUntil([self] {
        auto operation = self.lock();
        return operation == nullptr || operation->IsDone();
    });
}

void AsyncOperation::Finish(Scene* scene, bool succeeded) {
    mScene = scene != nullptr ? scene->Life() : nullptr;
    mSucceeded = succeeded;
    mProgress = 1;
    // Set before the callbacks run, so one that registers another sees the operation done.
    mDone = true;
    mCompleted.Invoke(*this);
    mCompleted.Clear();
}

} // namespace Engine
