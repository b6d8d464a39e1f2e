/*
 * Finds, creates, places and destroys view instances, held in one map per cache key under the
 * template's unique id. A request cancels a queued release of the same view, reuses the live
 * instance or makes a new one, moves it under the wanted parent and enables it. A release hides
 * the view under the cache's own object or destroys it. Deferred releases wait in a queue until
 * ReleaseDeferredViews, and DestroyAll clears whole keys over several frames.
 */
#include "framework/ui/UIViewCache.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Vantle {

// With CurrentScene "Menu" the Scene option gives "Scene_Menu". Parent would fall into the
// default, so callers deal with it before asking for a key.
std::string UIViewCache::LoadOptionToString(UIViewLoadOption loadOption) const {
    switch (loadOption) {
    case UIViewLoadOption::Scene:
        return "Scene_" + CurrentScene;
    case UIViewLoadOption::DestroyOnRelease:
        return TempCacheKey;
    default:
        return GlobalCacheKey;
    }
}

// Adds an empty map for a new key. The reference points into a vector, so it must be used before
// another key is added.
UIViewCache::Inner& UIViewCache::GetCacheRoot(const std::string& cacheKey) {
    for (auto& [key, inner] : mViewCacheLookup)
        if (key == cacheKey) return inner;
    return mViewCacheLookup.emplace_back(cacheKey, Inner{}).second;
}

UIView* UIViewCache::Cached(const std::string& cacheKey, const std::string& uniqueId) const {
    for (const auto& [key, inner] : mViewCacheLookup)
        if (key == cacheKey) {
            auto at = inner.find(uniqueId);
            return at == inner.end() ? nullptr : at->second.TryGet();
        }
    return nullptr;
}

UIView* UIViewCache::InstantiateTemplate(Inner& viewCache, const UIViewTemplate& viewTemplate,
                                         Engine::SceneObject& parent, bool startActive) {
    UIView* view = viewTemplate.Instantiate(parent);
    if (!view) return nullptr;
    // A view made ahead of use is hidden without being loaded; its first Enable loads it.
    if (!startActive) {
        view->GetSceneObject().SetAsFirstSibling();
        view->DisableInteraction();
        view->Disable();
    }
    for (UIView* nested : view->GetSceneObject().GetComponentsInChildren<UIView>(true)) {
        if (nested == view) continue;
        nested->GetSceneObject().Name = nested->UniqueId();
        nested->DisableInteraction();
        nested->Disable();
    }
    // Stored before the event, so that OnViewCreated handlers can already find the view through
    // Cached.
    viewCache[viewTemplate.UniqueId] = view;
    OnViewCreated.Invoke(*view);
    return view;
}

UIView* UIViewCache::CreateReference(UIViewLoadOption loadOption, const UIViewTemplate* viewTemplate) {
    if (loadOption == UIViewLoadOption::Parent || !viewTemplate) return nullptr;
    Inner& inner = GetCacheRoot(LoadOptionToString(loadOption));
    auto at = inner.find(viewTemplate->UniqueId);
    // A view destroyed elsewhere leaves a dead handle behind. Erasing it makes the next step build
    // a new instance.
    if (at != inner.end() && !at->second) inner.erase(at), at = inner.end();
    if (at == inner.end()) return InstantiateTemplate(inner, *viewTemplate, GetSceneObject(), false);
    return at->second.TryGet();
}

// Without this, a view taken again before the queue runs would be hidden or destroyed while in
// use.
void UIViewCache::ClearPendingRelease(UIViewLoadOption loadOption, const std::string& uniqueId) {
    auto at =
        std::find_if(mDeferredReleaseViews.begin(), mDeferredReleaseViews.end(), [&](const auto& entry) {
            return entry.first == loadOption && entry.second && entry.second.Get().UniqueId() == uniqueId;
        });
    if (at != mDeferredReleaseViews.end()) mDeferredReleaseViews.erase(at);
}

UIView* UIViewCache::GetReference(UIViewLoadOption loadOption, const UIViewTemplate* viewTemplate,
                                  Engine::Transform* viewParent) {
    if (!viewTemplate || !viewParent) return nullptr;
    ClearPendingRelease(loadOption, viewTemplate->UniqueId);
    Engine::SceneObject& parent = viewParent->GetSceneObject();
    UIView* view = nullptr;
    if (loadOption == UIViewLoadOption::Parent) {
        // Takes the first view with this id below the parent; this option does not instantiate
        // one.
        for (UIView* candidate : parent.GetComponentsInChildren<UIView>(true))
            if (candidate->UniqueId() == viewTemplate->UniqueId) {
                view = candidate;
                break;
            }
        if (!view) return nullptr;
    } else {
        Inner& inner = GetCacheRoot(LoadOptionToString(loadOption));
        auto at = inner.find(viewTemplate->UniqueId);
        if (at != inner.end() && !at->second) inner.erase(at), at = inner.end();
        view =
            at == inner.end() ? InstantiateTemplate(inner, *viewTemplate, parent, true) : at->second.TryGet();
        if (!view) return nullptr;
        if (view->GetSceneObject().Parent() != &parent) view->GetSceneObject().SetParent(&parent, false);
        view->GetSceneObject().SetAsLastSibling();
    }
    // Shows the view but does not unlock it: one that was locked stays so until its controller
    // restores interaction.
    view->Enable();
    return view;
}

void UIViewCache::ReleaseReference(UIViewLoadOption loadOption, UIView* view) {
    if (!view || view->IsDestroyed()) return;
    // Such a view belongs to its parent's tree, so it is hidden where it stands.
    if (loadOption == UIViewLoadOption::Parent) {
        view->Disable();
        return;
    }
    Inner& inner = GetCacheRoot(LoadOptionToString(loadOption));
    auto at = inner.find(view->UniqueId());
    // A view with no entry is destroyed too. If CurrentScene has changed since a Scene view was
    // handed out, the lookup uses the new scene's key and misses it.
    if (loadOption == UIViewLoadOption::DestroyOnRelease || at == inner.end()) {
        if (at != inner.end()) inner.erase(at);
        DestroyView(*view);
        return;
    }
    Engine::SceneObject& object = view->GetSceneObject();
    if (object.Parent() != &GetSceneObject())
        object.SetParent(&GetSceneObject(), false);
    else
        object.SetAsFirstSibling();
    view->Disable();
}

void UIViewCache::DeferReleaseReference(UIViewLoadOption loadOption, UIView* view) {
    if (view) mDeferredReleaseViews.emplace_back(loadOption, view);
}

void UIViewCache::ReleaseDeferredViews() {
    // The queue is moved out first, so a release deferred by a handler during this pass waits for
    // the next call and does not disturb the loop.
    auto queued = std::move(mDeferredReleaseViews);
    mDeferredReleaseViews.clear();
    for (auto& [option, view] : queued)
        if (view) ReleaseReference(option, view.TryGet());
}

void UIViewCache::DestroyView(UIView& view) {
    // Raised first, while handlers can still use the view.
    OnViewWillBeDestroyed.Invoke(view);
    Engine::Object::Destroy(&view.GetSceneObject());
}

// With keys "Global", "Scene_A" and "Scene_B" and current scene "B", a stale-only run selects just
// "Scene_A".
Engine::Task UIViewCache::DestroyAll(bool staleScenesOnly) {
    double startTime = Engine::Time::RealtimeSinceStartup();
    const std::string currentSceneId = LoadOptionToString(UIViewLoadOption::Scene);
    std::vector<std::string> selected;
    for (const auto& entry : mViewCacheLookup) {
        const std::string& key = entry.first;
        if (!staleScenesOnly || (key.rfind("Scene_", 0) == 0 && key != currentSceneId))
            selected.push_back(key);
    }
    for (const std::string& key : selected) {
        // Other code may add keys or views between frames, so each key is looked up afresh.
        std::vector<Engine::Handle<UIView>> views;
        for (auto& [k, inner] : mViewCacheLookup)
            if (k == key)
                for (auto& [id, view] : inner)
                    views.push_back(view);
        for (Engine::Handle<UIView>& view : views) {
            if (!view || view.Get().GetSceneObject().IsDestroyed()) continue;
            DestroyView(view.Get());
            double now = Engine::Time::RealtimeSinceStartup();
            // Checked after a destruction, so at least one view goes per step however long it
            // takes.
            if (now - startTime > 0.033333335) {
                startTime = now;
                co_await Engine::NextFrame();
            }
        }
    }
    std::erase_if(mViewCacheLookup, [&](const auto& entry) {
        return std::find(selected.begin(), selected.end(), entry.first) != selected.end();
    });
    co_await Engine::NextFrame();
}

} // namespace Vantle
