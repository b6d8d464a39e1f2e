/// Hierarchy searches by name, prefix or substring, subtree walks, render bounds and layers, as
/// the track builder uses them. Every search is depth first in child order, visits an object
/// before its children, starts with the given object itself, includes inactive objects and
/// compares names exactly.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tandor {

class ComponentUtils {
public:
    /// Empty for a root; otherwise the names from the root's child down to `current`, by "/".
    static std::string GetPathRelativeToRoot(const Engine::Transform& current);

    static Engine::SceneObject* FindFirstInChildren(Engine::SceneObject& sceneObject, std::string_view name);
    /// Objects named `name`, or whose name contains it when `matchIfContainsString` is set.
    static std::vector<Engine::SceneObject*>
    FindInChildren(Engine::SceneObject& sceneObject, std::string_view name, bool matchIfContainsString);
    /// The same, appended to `matching`.
    static void FindInChildren(Engine::SceneObject& sceneObject, std::string_view name,
                               std::vector<Engine::SceneObject*>& matching, bool matchIfContainsString);
    /// The first whose name starts with `prefix`, no deeper than `maxDepth` levels below the
    /// given object (which is depth 0); -1 means no limit.
    static Engine::SceneObject* FindFirstInChildrenPrefix(Engine::SceneObject& sceneObject,
                                                          std::string_view prefix, int maxDepth);
    static std::vector<Engine::SceneObject*> FindInChildrenPrefix(Engine::SceneObject& sceneObject,
                                                                  std::string_view prefix);
    static Engine::SceneObject* FindFirstInChildrenContains(Engine::SceneObject& sceneObject,
                                                            std::string_view pattern);
    /// The object itself or its nearest ancestor named `name`.
    static Engine::SceneObject* FindFirstInParents(Engine::SceneObject& sceneObject, std::string_view name);

    /// The subtree's transforms, depth first, self first, read lazily: a child added to an
    /// object not yet reached is still visited.
    class TransformWalk;
    static TransformWalk VisitAllChildren(Engine::Transform& transform);

    /// A zero-size box at the object's position, grown by what it draws and by each child's
    /// render bounds in turn.
    static Engine::Bounds GetRenderBounds(Engine::SceneObject& sceneObject);
    /// Sets the layer on the subtree; `updated` becomes true when any layer changed and is
    /// never set to false.
    static void SetLayerRecursively(Engine::SceneObject& obj, int layer, bool& updated);
};

class ComponentUtils::TransformWalk {
public:
    class Iterator {
    public:
        using value_type = Engine::Transform*;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(Engine::Transform* start);
        Engine::Transform* operator*() const { return mCurrent; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const { return mCurrent == other.mCurrent; }

    private:
        struct Level {
            Engine::Transform* Parent;
            size_t NextChild;
        };
        Engine::Transform* mCurrent = nullptr;
        std::vector<Level> mStack;
    };

    explicit TransformWalk(Engine::Transform& start) : mStart(&start) {}
    Iterator begin() const { return Iterator(mStart); }
    Iterator end() const { return {}; }

private:
    Engine::Transform* mStart;
};

} // namespace Tandor
