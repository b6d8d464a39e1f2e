/*
 * Drives a component's life cycle by comparing what its flags ask for with the state already
 * reached, and running the hooks that close the gap. SyncState handles waking, enabling and
 * disabling, DestroyNow handles the end, and both run their hooks through Call, which logs
 * exceptions instead of passing them on.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/LogException.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TaskScheduler.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// Names follow the order of the Hook enum, because Call uses the enum value as index: Hook::Update
// is 3 and gives "Update".
const char* HookName(int hook) {
    static const char* names[] = {"Awake",      "OnEnable",    "Start",     "Update",
                                  "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"};
    return names[hook];
}
} // namespace

Component::~Component() {
    // Catches tasks started after the destroy request had already stopped the earlier ones, for
    // instance from OnDisable.
    detail::TaskScheduler::Instance().StopOwnedBy(*this);
    if (mLive) detail::ComponentLists::Instance().RemoveLive(*this);
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    if (!enabled && dynamic_cast<Transform*>(this) != nullptr) {
        Log::Error("a transform cannot be disabled");
        return;
    }
    mEnabled = enabled;
    SyncState();
}

bool Component::CanLive() const {
    return !IsDestroyed() && mSceneObject != nullptr && mSceneObject->ActiveInHierarchy();
}

void Component::SyncState() {
    // Returning here loses nothing: the flags stay as they are, and a later call catches up from
    // them.
    if (EditMode::IsActive() || mHeldForBatch || mHookless) return;
    if (!mAwoken) {
        if (!CanLive()) return;
        if (SceneObject::CreationScope::HoldIfOpen(*this)) return;
        // Set before the hook, so an Awake that changes the enabled flag and re-enters here does
        // not run twice.
        mAwoken = true;
        Call(Hook::Awake);
    }
    // Evaluated after Awake, which may have disabled the component; OnEnable is then skipped.
    bool shouldLive = mAwoken && mEnabled && CanLive();
    if (shouldLive && !mLive) {
        // Changed before the hook: an OnEnable that disables the component re-enters, finds it
        // live and runs OnDisable.
        mLive = true;
        detail::ComponentLists::Instance().AddLive(*this);
        // Start runs once, so re-enabling does not queue it again, nor does toggling while it is
        // still queued.
        if (!mStarted && !mStartQueued) detail::ComponentLists::Instance().QueueStart(*this);
        Call(Hook::OnEnable);
    } else if (!shouldLive && mLive) {
        mLive = false;
        detail::ComponentLists::Instance().RemoveLive(*this);
        Call(Hook::OnDisable);
    }
}

void Component::Call(Hook hook) {
    if (EditMode::IsActive()) return;
    try {
        switch (hook) {
        case Hook::Awake:
            Awake();
            break;
        case Hook::OnEnable:
            OnEnable();
            break;
        case Hook::Start:
            Start();
            break;
        case Hook::Update:
            Update();
            break;
        case Hook::LateUpdate:
            LateUpdate();
            break;
        case Hook::FixedUpdate:
            FixedUpdate();
            break;
        case Hook::OnDisable:
            OnDisable();
            break;
        case Hook::OnDestroy:
            OnDestroy();
            break;
        }
    } catch (...) {
        std::string where = std::string(HookName(static_cast<int>(hook))) + " of a component on '" +
                            (mSceneObject != nullptr ? mSceneObject->Name : std::string()) + "'";
        detail::LogException(where, std::current_exception());
    }
}

void Component::OnDestroyRequested() {
    detail::TaskScheduler::Instance().StopOwnedBy(*this);
}

TaskHandle Component::StartTask(Task task) {
    return detail::TaskScheduler::Instance().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle task) {
    detail::TaskScheduler::Instance().Stop(task.Id, this);
}

void Component::StopAllTasks() {
    detail::TaskScheduler::Instance().StopOwnedBy(*this);
}

void Component::DestroyNow() {
    auto life = Life();
    if (mLive) {
        mLive = false;
        detail::ComponentLists::Instance().RemoveLive(*this);
        Call(Hook::OnDisable);
    }
    // A component that never awoke, such as one whose object was never active, is removed without
    // OnDestroy.
    if (mAwoken && life->Target != nullptr) Call(Hook::OnDestroy);
    if (life->Target != nullptr && mSceneObject != nullptr) mSceneObject->RemoveComponent(*this);
}

} // namespace Engine
