/*
 * Keeps the tree of scene objects: building it, moving its parts and tearing it down. An object is
 * owned by one list, its parent's children or its scene's roots, while the pointers to parent,
 * scene and transform are plain back references that must be updated together with that list.
 * Edits first bring the tree into its final shape and only then let components react through
 * SyncState, because hooks may change the tree again. Destruction has two stages:
 * MarkSubtreeDestroyed flags everything, and DestroyNow runs the last hooks and frees the memory.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/LogException.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

namespace {
// Counts open scopes, so nested ones act as one: components wait until the count is back at zero.
int sCreationDepth = 0;
std::vector<Handle<Component>>& HeldComponents() {
    static std::vector<Handle<Component>> held;
    return held;
}
} // namespace

SceneObject::CreationScope::CreationScope() {
    ++sCreationDepth;
}

SceneObject::CreationScope::~CreationScope() {
    if (--sCreationDepth > 0) return;
    // Awake may build more objects; they join the end of this same pass.
    auto& held = HeldComponents();
    // Indexed, with the size read again on each turn, because SyncState can lead to the vector
    // growing and moving its storage.
    for (size_t i = 0; i < held.size(); ++i) {
        Component* component = held[i].TryGet();
        if (component == nullptr) continue;
        // Cleared before SyncState, so that a scope opened from inside can hold the component
        // again.
        component->mHeldForBatch = false;
        component->SyncState();
    }
    held.clear();
}

bool SceneObject::CreationScope::HoldIfOpen(Component& component) {
    if (sCreationDepth == 0) return false;
    // The flag keeps a component from being queued twice when it is offered again while waiting.
    if (!component.mHeldForBatch) {
        component.mHeldForBatch = true;
        HeldComponents().emplace_back(&component);
    }
    return true;
}

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then components, each last to first: nothing outlives what it hangs on.
    while (!mChildren.empty())
        mChildren.pop_back();
    // Make puts the transform in first, so popping from the back frees it after the other
    // components.
    while (!mComponents.empty())
        mComponents.pop_back();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    Scene& scene = parent != nullptr ? *parent->mScene : SceneManager::SceneForNewObjects();
    return Make(std::move(name), scene, parent);
}

SceneObject& SceneObject::CreateIn(Scene& scene, std::string name) {
    return Make(std::move(name), scene, nullptr);
}

SceneObject& SceneObject::Make(std::string name, Scene& scene, SceneObject* parent) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject& object = *owned;
    object.mScene = &scene;
    object.mParent = parent;
    // The transform is wired by hand, since AttachComponent copies mTransform, which does not
    // exist yet, and would call SyncState.
    auto transform = std::make_unique<Transform>();
    transform->mSceneObject = &object;
    transform->mTransform = transform.get();
    // Keeps the transform out of CollectComponents, and so out of the activation and destruction
    // passes.
    transform->mHookless = true;
    object.mTransform = transform.get();
    object.mComponents.push_back(std::move(transform));
    if (parent != nullptr) {
        // Taken straight from the parent: an object made under an inactive parent starts inactive
        // in the hierarchy although its own flag is true.
        object.mActiveInHierarchy = parent->mActiveInHierarchy;
        parent->mChildren.push_back(std::move(owned));
        // Born into a dying subtree: it goes with it.
        if (parent->IsDestroyed()) object.MarkSubtreeDestroyed();
    } else {
        scene.mRoots.push_back(std::move(owned));
    }
    return object;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.mSceneObject = this;
    added.mTransform = mTransform;
    mComponents.push_back(std::move(component));
    // On a destroyed object the component is still owned and freed with it, but it is flagged at
    // once and SyncState is skipped.
    if (IsDestroyed()) {
        added.Life()->Destroyed = true;
        return;
    }
    added.SyncState();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // The cast also catches types derived from Transform, which keeps one transform per object.
    if (component == nullptr || dynamic_cast<Transform*>(component.get()) != nullptr ||
        component->mSceneObject != nullptr) {
        Log::Error("'" + Name + "' refused a component: null, a transform, or already attached");
        return nullptr;
    }
    Component* added = component.get();
    AttachComponent(std::move(component));
    return added;
}

void SceneObject::RemoveComponent(Component& component) {
    for (auto it = mComponents.begin(); it != mComponents.end(); ++it) {
        if (it->get() != &component) continue;
        // Moved out before the erase, so the component's destructor runs at the return, when the
        // list is whole again.
        std::unique_ptr<Component> removed = std::move(*it);
        mComponents.erase(it);
        return;
    }
}

Component* SceneObject::GetComponentAt(size_t index) const {
    if (index >= mComponents.size()) {
        Log::Error("component index out of range on '" + Name + "'");
        return nullptr;
    }
    return mComponents[index].get();
}

SceneObject& SceneObject::Root() {
    SceneObject* object = this;
    while (object->mParent != nullptr)
        object = object->mParent;
    return *object;
}

SceneObject* SceneObject::GetChild(size_t index) const {
    if (index >= mChildren.size()) {
        Log::Error("child index out of range on '" + Name + "'");
        return nullptr;
    }
    return mChildren[index].get();
}

// The owning list follows from mParent and mScene, so these must match where the object really is.
// SetParent therefore calls Detach before it changes them and Siblings again afterwards.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return mParent != nullptr ? mParent->mChildren : mScene->mRoots;
}

// Hands ownership to the caller and leaves mParent and mScene as they were. Dropping the result
// deletes the whole subtree; null means the object was not in its list.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = Siblings();
    // From the back: tearing a scene down goes last to first, which makes this constant time.
    for (size_t i = siblings.size(); i-- > 0;) {
        if (siblings[i].get() != this) continue;
        std::unique_ptr<SceneObject> owned = std::move(siblings[i]);
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(i));
        return owned;
    }
    return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    mScene = scene;
    for (auto& child : mChildren)
        child->SetSceneRecursive(scene);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object != nullptr; object = object->mParent)
        if (object == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // Also covers a root given a null parent; the sibling order stays as it is.
    if (parent == mParent) return;
    if (IsDestroyed() || (parent != nullptr && parent->IsDestroyed())) {
        Log::Error("cannot reparent '" + Name + "': it or its new parent is destroyed");
        return;
    }
    // IsChildOf counts the object itself, so this also stops it from becoming its own parent,
    // which would make a loop that Root never leaves.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("cannot put '" + Name + "' under its own descendant '" + parent->Name + "'");
        return;
    }
    // World values depend on the present parent, so they are read before anything moves.
    Vector3 position = mTransform->Position();
    Quaternion rotation = mTransform->Rotation();
    Vector3 scale = mTransform->LossyScale();

    std::unique_ptr<SceneObject> owned = Detach();
    Scene* scene = parent != nullptr ? parent->mScene : mScene;
    mParent = parent;
    if (scene != mScene) SetSceneRecursive(scene);
    Siblings().push_back(std::move(owned));
    // World values cached under the old parent no longer hold, for this object or those below it.
    mTransform->Invalidate(true);

    if (worldPositionStays) {
        Transform* parentTransform = parent != nullptr ? &parent->GetTransform() : nullptr;
        Vector3 parentScale = parentTransform != nullptr ? parentTransform->LossyScale() : Vector3::One();
        // Turns the world scale into a local one per axis: 6 under a parent scale of 2 gives 3. A
        // parent axis of 0 cannot be undone and gives 0 instead of infinity.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        mTransform->SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
        mTransform->SetRotation(rotation);
        mTransform->SetPosition(position);
    }
    // Comes last, so hooks find the object in its new place with its transform settled.
    RefreshActivation();
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int current = SiblingIndex();
    if (current < 0) return;
    // With four siblings, 9 becomes 3 and -2 becomes 0. The list holds at least this object, so
    // the upper bound is never negative.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) return;
    std::unique_ptr<SceneObject> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The target counts positions after the removal. Moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    siblings.insert(siblings.begin() + target, std::move(owned));
}

// Takes one name per turn: "Arm/Hand" looks for Arm, then for Hand below it. Empty parts are
// skipped, so "Arm//Hand" means the same and an empty path gives this object. Among children of
// equal name the first one not destroyed is taken, with no return to a later one if the rest of
// the path fails there.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* object = this;
    while (!path.empty() && object != nullptr) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : object->mChildren)
            if (!child->IsDestroyed() && child->Name == name) {
                next = child.get();
                break;
            }
        object = next;
    }
    return const_cast<SceneObject*>(object);
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    RefreshActivation();
}

// Gathers handles, not pointers, because the hooks called from the list may delete components
// further along. Parents come before their children.
void SceneObject::CollectComponents(std::vector<Handle<Component>>& out) const {
    for (const auto& component : mComponents)
        if (!component->mHookless) out.emplace_back(component.get());
    for (const auto& child : mChildren)
        child->CollectComponents(out);
}

void SceneObject::RefreshActivation() {
    bool parentActive = mParent != nullptr ? mParent->mActiveInHierarchy : true;
    bool active = mActiveSelf && parentActive;
    // Descendants depend on this object only through this flag, so if it is unchanged they are
    // too. Switching an object on under an inactive parent ends here.
    if (active == mActiveInHierarchy) return;
    // Set every flag first, then call hooks from a snapshot: a hook that reshapes the tree then
    // meets consistent flags and never a dangling pointer.
    Visit([](SceneObject& object) {
        // Visit reaches a parent before its children, so the flag read here is already the new
        // one.
        bool above = object.mParent != nullptr ? object.mParent->mActiveInHierarchy : true;
        object.mActiveInHierarchy = object.mActiveSelf && above;
    });
    std::vector<Handle<Component>> components;
    CollectComponents(components);
    for (auto& handle : components)
        if (Component* component = handle.TryGet()) component->SyncState();
}

// Only sets flags and notifies; the memory stays until DestroyNow. Components already flagged are
// skipped, so they are not notified twice.
void SceneObject::MarkSubtreeDestroyed() {
    Life()->Destroyed = true;
    for (auto& component : mComponents) {
        if (component->IsDestroyed()) continue;
        component->Life()->Destroyed = true;
        component->OnDestroyRequested();
    }
    for (auto& child : mChildren)
        child->MarkSubtreeDestroyed();
}

void SceneObject::OnDestroyRequested() {
    MarkSubtreeDestroyed();
}

void SceneObject::DestroyNow() {
    // Kept in a local because a hook may delete this object, after which its members cannot be
    // read.
    auto life = Life();
    // OnDisable for the whole subtree, then OnDestroy, depth first: no OnDestroy sees a sibling
    // that is still enabled.
    std::vector<Handle<Component>> components;
    CollectComponents(components);
    // Asks whether the component still exists, not whether it is flagged destroyed, since flagged
    // components still need their last hooks.
    auto lives = [](const Handle<Component>& h) {
        return h.LifeBlock()->Target != nullptr ? h.Unchecked() : nullptr;
    };
    for (auto& handle : components) {
        Component* component = lives(handle);
        if (component == nullptr || !component->mLive) continue;
        // Cleared before the hook, so a nested DestroyNow reaching the same component does not
        // call OnDisable again.
        component->mLive = false;
        detail::ComponentLists::Instance().RemoveLive(*component);
        component->Call(Component::Hook::OnDisable);
    }
    for (auto& handle : components) {
        Component* component = lives(handle);
        // A component that was never awoken gets no OnDestroy.
        if (component == nullptr || !component->mAwoken) continue;
        component->mAwoken = false;
        component->Call(Component::Hook::OnDestroy);
    }
    if (life->Target == nullptr) return;
    // Out of the sibling list first, so destructors do not meet a half-deleted entry. The reset
    // deletes this object, and no member may be used after it.
    std::unique_ptr<SceneObject> owned = Detach();
    owned.reset();
}

} // namespace Engine
