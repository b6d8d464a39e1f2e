/// The on-screen half of a screen, dialog or overlay: a tree of UI objects made from a template,
/// loaded once and then shown and hidden many times. A hidden view stays active in the scene: it is
/// made invisible (canvas-group alpha 0), deaf to pointers and quiet (its view components off).
/// Interaction is a separate lock that the controller life cycle sets and restores.
#pragma once
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Template;
class Transform;
} // namespace Engine

namespace Vantle {

class UIView;

/// Widgets that work only while their view is shown.
class IUIViewComponent {
public:
    virtual ~IUIViewComponent() = default;
    virtual bool ComponentEnabled() const = 0;
    virtual void EnableComponent() = 0;
    virtual void DisableComponent() = 0;
};

/// Widgets that prepare themselves once per view load, before the view is first shown.
class IUIPreloadViewComponent {
public:
    virtual ~IUIPreloadViewComponent() = default;
    virtual void Load() = 0;
};

/// What the view cache instantiates: a unique id (the key under which the instance is cached and
/// the name of its object) and a way to build the view's tree, from content or from code.
class UIViewTemplate : public Engine::Asset {
public:
    explicit UIViewTemplate(std::string name = {}) : Engine::Asset(std::move(name)) {}

    std::string UniqueId;
    /// A content template whose root carries the view.
    Engine::Handle<Engine::Template> Source;
    /// Used when there is no source: builds the view's object under `parent` and returns its view.
    std::function<UIView&(Engine::SceneObject& parent)> Build;

    /// A new instance under `parent`, local placement kept; null (logged) when it cannot be made.
    UIView* Instantiate(Engine::SceneObject& parent) const;

    static void Describe(Engine::FieldTable<UIViewTemplate>& fields);
};

class UIView : public Engine::Component {
public:
    /// A further view that this one instantiates under `Parent` each time it loads.
    struct UIViewDependency {
        Engine::Handle<Engine::Transform> Parent;
        Engine::Handle<UIViewTemplate> ViewTemplate;

        static void Describe(Engine::FieldTable<UIViewDependency>& fields);
    };

    std::string _uniqueId;
    std::vector<UIViewDependency> _dependencies;

    Engine::Event<UIView&> OnViewLoaded;

    const std::string& UniqueId() const { return _uniqueId; }
    bool IsLoaded() const { return mIsLoaded; }
    Engine::CanvasGroup* CanvasGroup() const { return mCanvasGroup; }
    Engine::Canvas* Canvas() const { return mCanvas; }
    Engine::GraphicRaycaster* GraphicRaycaster() const { return mGraphicRaycaster; }
    /// The pointer switch: while off, nothing under the view is hit.
    bool RaycastsEnabled() const;
    bool Interactable() const;
    void SetInteractable(bool interactable);
    const std::vector<IUIViewComponent*>& ViewComponents() const { return mUIViewComponents; }

    virtual void DisableInteraction();
    virtual void RestoreInteraction();
    /// Loads nested views and dependencies and prepares the view's components; a synchronous load
    /// ends inside the call, an asynchronous one takes a frame per nested view and dependency.
    virtual Engine::Task Load(bool synchronous);
    /// The same load, run to its end now.
    void LoadNow();

    /// Shows the view (loading it first when it has never been loaded).
    void Enable();
    void Disable();

    static void Describe(Engine::FieldTable<UIView>& fields);

protected:
    void Awake() override;
    /// Runs once, when the view's components have been found; derived views extend their set-up here.
    virtual void OnCreated() {}
    virtual void OnLoadComplete() {}
    void EnsureCreated();

private:
    void FindComponentsRecursive(Engine::SceneObject& object);
    void LoadComponentsRecursive(Engine::SceneObject& object);
    std::vector<UIView*> NestedViews() const;
    void FinishLoad();

    std::vector<IUIViewComponent*> mUIViewComponents;
    bool mInteractableDefault = true;
    float mCanvasAlphaDefault = 1;
    bool mIsLoaded = false;
    bool mCreated = false;
    Engine::CanvasGroup* mCanvasGroup = nullptr;
    Engine::Canvas* mCanvas = nullptr;
    Engine::GraphicRaycaster* mGraphicRaycaster = nullptr;
};

} // namespace Vantle
