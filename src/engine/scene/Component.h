/// Base of every behaviour attached to a scene object: the hooks the engine calls at creation,
/// each frame, each fixed step, on enable and disable and at destruction.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Task.h"

#include <vector>

namespace Engine {

class SceneObject;
class Transform;
namespace detail {
class ComponentLists;
}

class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *mSceneObject; }
    Transform& GetTransform() const { return *mTransform; }

    /// A disabled component gets no enable, update or fixed-step hooks; its tasks go on.
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return mLive; }

    /// Runs the task now up to its first wait, then lets the frame loop drive it. It goes on
    /// while this component is disabled or its object inactive, and ends when this is destroyed.
    TaskHandle StartTask(Task task);
    /// Ends one of this component's tasks; a handle of another component's task is ignored.
    void StopTask(TaskHandle task);
    void StopAllTasks();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void OnDestroyRequested() override;
    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class detail::ComponentLists;
    enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, FixedUpdate, OnDisable, OnDestroy };

    /// Brings the hooks in line with the flags: Awake at first activation, then OnEnable or
    /// OnDisable as the component becomes live or stops being live. Safe to call again from
    /// inside any of those hooks.
    void SyncState();
    /// Runs one hook; an exception ends only that call and is logged.
    void Call(Hook hook);
    bool CanLive() const;

    SceneObject* mSceneObject = nullptr;
    /// The object's transform, held here as well: components read it dozens of times a step.
    Transform* mTransform = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mLive = false;
    bool mStarted = false;
    bool mStartQueued = false;
    bool mHeldForBatch = false;
    bool mHookless = false; ///< The transform: never live, never called.
    int mLiveSlot = -1;     ///< Index in the live list, or -1.
};

} // namespace Engine

// Component's member templates need the scene object; including it here lets a component's
// header include this file alone.
#include "engine/scene/SceneObject.h"
