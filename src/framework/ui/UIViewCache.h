/// Keeps the instances of view templates so that a screen shown again reuses its view: per scene,
/// for the whole run, only while shown, or (for views that live inside their parent's view) not at
/// all. Hands views out, takes them back at once or after a transition's out phase, preloads them,
/// and clears the views of scenes that are no longer current, spread over frames.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIView.h"
#include "framework/ui/UIViewLoadOption.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vantle {

class UIViewCache : public Engine::Component {
public:
    static constexpr const char* GlobalCacheKey = "Global";
    static constexpr const char* TempCacheKey = "Temp";

    /// The scene name in the `Scene` key.
    std::string CurrentScene;

    Engine::Event<UIView&> OnViewCreated;
    Engine::Event<UIView&> OnViewWillBeDestroyed;

    /// The view placed under `viewParent` and shown; null when `Parent` finds none there.
    UIView* GetReference(UIViewLoadOption loadOption, const UIViewTemplate* viewTemplate,
                         Engine::Transform* viewParent);
    void ReleaseReference(UIViewLoadOption loadOption, UIView* view);
    void DeferReleaseReference(UIViewLoadOption loadOption, UIView* view);
    void ReleaseDeferredViews();
    /// Makes sure the view exists in its cache, hidden; null for `Parent`.
    UIView* CreateReference(UIViewLoadOption loadOption, const UIViewTemplate* viewTemplate);
    /// Destroys cached views a few at a time, within a thirtieth of a second of real time a frame.
    Engine::Task DestroyAll(bool staleScenesOnly);

    size_t DeferredCount() const { return mDeferredReleaseViews.size(); }
    /// The live instance kept under a key and unique id, or null.
    UIView* Cached(const std::string& cacheKey, const std::string& uniqueId) const;

    std::string LoadOptionToString(UIViewLoadOption loadOption) const;

private:
    using Inner = std::map<std::string, Engine::Handle<UIView>>;
    Inner& GetCacheRoot(const std::string& cacheKey);
    UIView* InstantiateTemplate(Inner& viewCache, const UIViewTemplate& viewTemplate,
                                Engine::SceneObject& parent, bool startActive);
    void ClearPendingRelease(UIViewLoadOption loadOption, const std::string& uniqueId);
    void DestroyView(UIView& view);

    /// In the order the keys were first used.
    std::vector<std::pair<std::string, Inner>> mViewCacheLookup;
    std::vector<std::pair<UIViewLoadOption, Engine::Handle<UIView>>> mDeferredReleaseViews;
};

} // namespace Vantle
