/// A named node of a scene: an active flag, a tag and a layer, ordered children, ordered
/// components and always a `Transform` as its first component.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Transform;

class SceneObject final : public Object {
public:
    /// Makes an object under `parent`, or as the last root of the active scene when there is
    /// none. A new object is active; it has only its transform, so no hook runs yet.
    static SceneObject& Create(std::string name = "SceneObject", SceneObject* parent = nullptr);
    /// Makes an object as the last root of a given scene.
    static SceneObject& CreateIn(Scene& scene, std::string name = "SceneObject");

    ~SceneObject() override;

    std::string Tag = "Untagged";
    int Layer = 0; ///< 0 to 31.

    bool CompareTag(std::string_view tag) const { return Tag == tag; }

    Transform& GetTransform() const { return *mTransform; }
    Scene* GetScene() const { return mScene; }

    bool ActiveSelf() const { return mActiveSelf; }
    /// Active itself and all its ancestors.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    /// Wakes (at first activation) and enables, or disables, the components of the subtree
    /// that this changes, depth first, self first.
    void SetActive(bool active);

    // Hierarchy. Indices out of range give null (and are logged), never undefined behaviour.
    SceneObject* Parent() const { return mParent; }
    SceneObject& Root();
    size_t ChildCount() const { return mChildren.size(); }
    SceneObject* GetChild(size_t index) const;
    /// Moves the object under `parent` (null: a root of the parent's scene, or of its own),
    /// as its last child. With `worldPositionStays` the world position, rotation and scale are
    /// kept; otherwise the local ones are. Refused (and logged) when `parent` lies in the
    /// object's own subtree, or either is destroyed.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    /// Index among its siblings (the roots of its scene when it has no parent).
    int SiblingIndex() const;
    /// Moves it among its siblings; an index past the end makes it the last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// The descendant at a "/"-separated path of child names, or null.
    SceneObject* Find(std::string_view path) const;
    /// True when `ancestor` is this object or above it.
    bool IsChildOf(const SceneObject& ancestor) const;

    // Components, in the order they were added; the transform is first.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// Adds a component made elsewhere (by a type registry, say); a transform or null is refused.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Depth first, self first; skips inactive objects unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Self first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    size_t ComponentCount() const { return mComponents.size(); }
    Component* GetComponentAt(size_t index) const;

    /// Calls `visit(SceneObject&)` on the subtree, depth first, self first, in child order.
    /// A visitor that returns bool stops the walk by returning true. The tree must not change
    /// during the walk.
    template <class F>
    bool Visit(F&& visit, bool includeInactive = true);

    /// While one is open, the creation hooks (Awake, OnEnable) of new components wait; they
    /// run when the outermost closes, in the order the components were added. Instantiating a
    /// template or building a scene opens one so that no Awake sees a half-made tree.
    class CreationScope {
    public:
        CreationScope();
        ~CreationScope();
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;

        /// True (and the component is kept for later) when a scope is open.
        static bool HoldIfOpen(Component& component);
    };

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Transform; // walks the children to mark their caches stale
    explicit SceneObject(std::string name);

    static SceneObject& Make(std::string name, Scene& scene, SceneObject* parent);
    void AttachComponent(std::unique_ptr<Component> component);
    void RemoveComponent(Component& component);
    /// Takes the object out of its parent's children or its scene's roots.
    std::unique_ptr<SceneObject> Detach();
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    void SetSceneRecursive(Scene* scene);
    /// Recomputes ActiveInHierarchy below here and brings every component in line.
    void RefreshActivation();
    void CollectComponents(std::vector<Handle<Component>>& out) const;
    void MarkSubtreeDestroyed();

    void OnDestroyRequested() override;
    void DestroyNow() override;

    Scene* mScene = nullptr;
    SceneObject* mParent = nullptr;
    Transform* mTransform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    static_assert(!std::is_same_v<T, Transform>, "every scene object has exactly one transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AttachComponent(std::move(component));
    return added;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : mComponents) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : mComponents) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class F>
bool SceneObject::Visit(F&& visit, bool includeInactive) {
    if (!includeInactive && !mActiveInHierarchy) return false;
    if constexpr (std::is_same_v<std::invoke_result_t<F&, SceneObject&>, bool>) {
        if (visit(*this)) return true;
    } else {
        visit(*this);
    }
    for (const auto& child : mChildren)
        if (!child->IsDestroyed() && child->Visit(visit, includeInactive)) return true;
    return false;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<SceneObject*>(this)->Visit(
        [&](SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<SceneObject*>(this)->Visit(
        [&](SceneObject& object) {
            for (T* component : object.GetComponents<T>())
                found.push_back(component);
        },
        includeInactive);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->mParent) {
        if (object->IsDestroyed()) continue;
        if (!includeInactive && !object->mActiveInHierarchy) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return mSceneObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mSceneObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return mSceneObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return mSceneObject->GetComponents<T>();
}

} // namespace Engine

#include "engine/scene/Transform.h"
