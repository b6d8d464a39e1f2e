/*
 * Searches and edits object trees by recursion. Several searches share `Walk` and differ only in
 * the callback, which returns true to stop the whole walk and false to go on. The prefix search
 * with a depth limit recurses on its own, since it must cut off one branch without ending the
 * search. `TransformWalk` keeps an explicit stack instead of recursing, so the caller can do work
 * between two steps.
 */
#include "framework/tandor/ComponentUtils.h"

#include "engine/scene/RenderBoundsSource.h"

namespace Tandor {

using Engine::SceneObject;

namespace {
/// Depth-first, self-first walk over every object that is not destroyed; stops when `visit`
/// returns true. `depth` is the level below the start.
template <class F>
bool Walk(SceneObject& object, F&& visit, int depth = 0) {
    // A destroyed object hides its whole subtree, because the walk returns before it reaches the
    // children.
    if (object.IsDestroyed()) return false;
    if (visit(object, depth)) return true;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (Walk(*object.GetChild(i), visit, depth + 1)) return true;
    return false;
}

bool Contains(std::string_view name, std::string_view pattern) {
    return name.find(pattern) != std::string_view::npos;
}
} // namespace

std::string ComponentUtils::GetPathRelativeToRoot(const Engine::Transform& current) {
    std::vector<const SceneObject*> chain;
    // The loop ends at the object without a parent, so the root's name is left out. Names are
    // gathered from the leaf upwards and read back in reverse: for B under A under Root the result
    // is "A/B".
    for (const SceneObject* o = &current.GetSceneObject(); o->Parent() != nullptr; o = o->Parent())
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->Name;
    }
    return path;
}

SceneObject* ComponentUtils::FindFirstInChildren(SceneObject& sceneObject, std::string_view name) {
    SceneObject* found = nullptr;
    // The assignment inside the condition records the match. Its comparison with null is always
    // true and only turns the pointer into the result that stops the walk.
    Walk(sceneObject, [&](SceneObject& o, int) { return o.Name == name && (found = &o) != nullptr; });
    return found;
}

std::vector<SceneObject*> ComponentUtils::FindInChildren(SceneObject& sceneObject, std::string_view name,
                                                         bool matchIfContainsString) {
    std::vector<SceneObject*> matching;
    FindInChildren(sceneObject, name, matching, matchIfContainsString);
    return matching;
}

void ComponentUtils::FindInChildren(SceneObject& sceneObject, std::string_view name,
                                    std::vector<SceneObject*>& matching, bool matchIfContainsString) {
    Walk(sceneObject, [&](SceneObject& o, int) {
        // An exact match counts in both modes. With substring matching on, an empty `name` matches
        // every object visited, since an empty pattern is found in any string.
        if (o.Name == name || (matchIfContainsString && Contains(o.Name, name))) matching.push_back(&o);
        return false;
    });
}

SceneObject* ComponentUtils::FindFirstInChildrenPrefix(SceneObject& sceneObject, std::string_view prefix,
                                                       int maxDepth) {
    SceneObject* found = nullptr;
    // Depth-first order is kept, so a match deep in an early branch wins over a shallow one in a
    // later branch; the depth limit only prunes.
    auto walk = [&](auto& self, SceneObject& o, int depth) -> bool {
        // Returning false drops this branch only, and the siblings are still searched. With
        // `maxDepth` 1 the given object and its direct children are tested; any negative value
        // lifts the limit.
        if (o.IsDestroyed() || (maxDepth >= 0 && depth > maxDepth)) return false;
        if (std::string_view(o.Name).starts_with(prefix)) {
            found = &o;
            return true;
        }
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (self(self, *o.GetChild(i), depth + 1)) return true;
        return false;
    };
    // The lambda takes itself as an argument because it has no name it could call from inside its
    // own body.
    walk(walk, sceneObject, 0);
    return found;
}

std::vector<SceneObject*> ComponentUtils::FindInChildrenPrefix(SceneObject& sceneObject,
                                                               std::string_view prefix) {
    std::vector<SceneObject*> matching;
    Walk(sceneObject, [&](SceneObject& o, int) {
        if (std::string_view(o.Name).starts_with(prefix)) matching.push_back(&o);
        return false;
    });
    return matching;
}

SceneObject* ComponentUtils::FindFirstInChildrenContains(SceneObject& sceneObject, std::string_view pattern) {
    SceneObject* found = nullptr;
    Walk(sceneObject,
         [&](SceneObject& o, int) { return Contains(o.Name, pattern) && (found = &o) != nullptr; });
    return found;
}

SceneObject* ComponentUtils::FindFirstInParents(SceneObject& sceneObject, std::string_view name) {
    for (SceneObject* o = &sceneObject; o != nullptr; o = o->Parent())
        if (o->Name == name) return o;
    return nullptr;
}

ComponentUtils::TransformWalk ComponentUtils::VisitAllChildren(Engine::Transform& transform) {
    return TransformWalk(transform);
}

// The start is current from the outset, so it is yielded before its children. A null start leaves
// the stack empty and the iterator equal to `end()`.
ComponentUtils::TransformWalk::Iterator::Iterator(Engine::Transform* start) : mCurrent(start) {
    if (start != nullptr) mStack.push_back({start, 0});
}

// Goes down to the next unvisited child, or climbs until a level has one left. For A with children
// B and C, and D under B, the order is A, B, D, C.
ComponentUtils::TransformWalk::Iterator& ComponentUtils::TransformWalk::Iterator::operator++() {
    // The child count is read at each step, so the walk sees the tree as it is now.
    while (!mStack.empty()) {
        Level& level = mStack.back();
        if (level.NextChild < level.Parent->ChildCount()) {
            // The index moves on before the push, because `push_back` may reallocate the stack and
            // leave `level` dangling.
            Engine::Transform* child = level.Parent->GetChild(level.NextChild++);
            mCurrent = child;
            mStack.push_back({child, 0});
            return *this;
        }
        mStack.pop_back();
    }
    // A null current makes the iterator equal to the default one that `end()` returns, which ends
    // the loop.
    mCurrent = nullptr;
    return *this;
}

Engine::Bounds ComponentUtils::GetRenderBounds(SceneObject& sceneObject) {
    // Starting from a point means that an object which draws nothing still stretches the result to
    // its own position. A parent at x = 0 whose child's bounds span 10 to 12 gives 0 to 12.
    Engine::Bounds bounds(sceneObject.GetTransform().Position(), Engine::Vector3::Zero());
    if (auto* drawn = sceneObject.GetComponent<Engine::RenderBoundsSource>())
        bounds.Encapsulate(drawn->WorldRenderBounds());
    for (size_t i = 0; i < sceneObject.ChildCount(); ++i) {
        SceneObject* child = sceneObject.GetChild(i);
        if (!child->IsDestroyed()) bounds.Encapsulate(GetRenderBounds(*child));
    }
    return bounds;
}

void ComponentUtils::SetLayerRecursively(SceneObject& obj, int layer, bool& updated) {
    Walk(obj, [&](SceneObject& o, int) {
        // Objects already on the layer leave `updated` alone. As it is only ever raised, one flag
        // can gather the outcome of several calls.
        if (o.Layer != layer) {
            o.Layer = layer;
            updated = true;
        }
        return false;
    });
}

} // namespace Tandor
