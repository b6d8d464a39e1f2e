/*
 * Builds views from templates and takes them through creation, loading, showing and hiding.
 * Creation runs once, on whichever of Awake, the load, show or interaction calls comes first, and
 * supplies the canvas group, raycaster and canvas that those calls then use without a null check.
 * Loading goes inward first: nested views and dependencies are loaded and hidden before the view
 * lists its own components and announces itself. Showing and hiding switch that list, the
 * raycaster and the canvas-group alpha together, and leave the interaction flag alone.
 */
#include "framework/ui/UIView.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/Logger.h"

namespace Vantle {

// Source wins when Build is set as well. The template's id is stamped on the view and its object
// afterwards, so an id that came with the content is overwritten.
UIView* UIViewTemplate::Instantiate(Engine::SceneObject& parent) const {
    UIView* view = nullptr;
    if (Source) {
        Engine::SceneObject& made = Engine::Instantiate(Source.Get(), &parent);
        view = made.GetComponent<UIView>();
    } else if (Build) {
        view = &Build(parent);
    }
    if (!view) {
        Logger::LogError("View template {0} made no view.", Name);
        return nullptr;
    }
    view->_uniqueId = UniqueId;
    view->GetSceneObject().Name = UniqueId;
    return view;
}

void UIViewTemplate::Describe(Engine::FieldTable<UIViewTemplate>& fields) {
    fields.Add("UniqueId", &UIViewTemplate::UniqueId);
    fields.Add("Source", &UIViewTemplate::Source);
}

void UIView::Awake() {
    EnsureCreated();
}

void UIView::EnsureCreated() {
    if (mCreated) return;
    // Set before the work, so that a call from OnCreated that needs creation, such as
    // SetInteractable, returns at once instead of starting over.
    mCreated = true;
    Engine::SceneObject& object = GetSceneObject();
    mCanvasGroup = object.GetComponent<Engine::CanvasGroup>();
    if (!mCanvasGroup) mCanvasGroup = &object.AddComponent<Engine::CanvasGroup>();
    mGraphicRaycaster = object.GetComponent<Engine::GraphicRaycaster>();
    if (!mGraphicRaycaster) mGraphicRaycaster = &object.AddComponent<Engine::GraphicRaycaster>();
    mCanvas = object.GetComponent<Engine::Canvas>();
    if (!mCanvas) mCanvas = &object.AddComponent<Engine::Canvas>();
    mUIViewComponents.clear();
    FindComponentsRecursive(object);
    // Read before this class hides or locks anything, because Disable writes alpha 0. A group that
    // starts at 0.8 is shown at 0.8 again by Enable.
    mInteractableDefault = mCanvasGroup->Interactable;
    mCanvasAlphaDefault = mCanvasGroup->Alpha;
    OnCreated();
}

void UIView::FindComponentsRecursive(Engine::SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<IUIViewComponent*>(object.GetComponentAt(i)))
            mUIViewComponents.push_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Engine::SceneObject* child = object.GetChild(i);
        // A child with its own view is left out together with its subtree; those components are
        // listed, shown and hidden by that view.
        if (child && !child->GetComponent<UIView>()) FindComponentsRecursive(*child);
    }
}

void UIView::LoadComponentsRecursive(Engine::SceneObject& object) {
    // Components that prepare themselves load before any component of their object is listed.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* p = dynamic_cast<IUIPreloadViewComponent*>(object.GetComponentAt(i))) p->Load();
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<IUIViewComponent*>(object.GetComponentAt(i)))
            mUIViewComponents.push_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Engine::SceneObject* child = object.GetChild(i);
        if (child && !child->GetComponent<UIView>()) LoadComponentsRecursive(*child);
    }
}

// False before creation, since this getter does not create on demand.
bool UIView::RaycastsEnabled() const {
    return mGraphicRaycaster && mGraphicRaycaster->Enabled();
}

bool UIView::Interactable() const {
    return mCanvasGroup && mCanvasGroup->Interactable;
}

void UIView::SetInteractable(bool interactable) {
    EnsureCreated();
    mCanvasGroup->Interactable = interactable;
}

void UIView::DisableInteraction() {
    EnsureCreated();
    if (mCanvasGroup->Interactable) mCanvasGroup->Interactable = false;
}

// Goes back to the value found at creation, not simply to true. SetInteractable does not change
// that default.
void UIView::RestoreInteraction() {
    EnsureCreated();
    if (mCanvasGroup->Interactable != mInteractableDefault) mCanvasGroup->Interactable = mInteractableDefault;
}

std::vector<UIView*> UIView::NestedViews() const {
    std::vector<UIView*> nested = GetSceneObject().GetComponentsInChildren<UIView>(false);
    // Without this the view would load itself again without end.
    std::erase(nested, this);
    return nested;
}

// Replaces the list made at creation, this time with preloading. The loaded flag is set last, so
// OnLoadComplete and OnViewLoaded handlers still see IsLoaded() false, and an Enable called from
// them would enter LoadNow again.
void UIView::FinishLoad() {
    mUIViewComponents.clear();
    LoadComponentsRecursive(GetSceneObject());
    OnLoadComplete();
    OnViewLoaded.Invoke(*this);
    mIsLoaded = true;
}

// Does not look at the loaded flag: a second call makes the dependencies anew. Enable does the
// check for its callers.
void UIView::LoadNow() {
    EnsureCreated();
    for (UIView* nested : NestedViews()) {
        nested->LoadNow();
        // Hidden after its load, so that Disable works on the component list the load has just
        // rebuilt.
        nested->DisableInteraction();
        nested->Disable();
    }
    for (const UIViewDependency& dependency : _dependencies) {
        if (!dependency.ViewTemplate || !dependency.Parent) {
            Logger::LogError("{0} has an invalid dependency.", _uniqueId);
            continue;
        }
        if (UIView* made =
                dependency.ViewTemplate.Get().Instantiate(dependency.Parent.Get().GetSceneObject())) {
            made->LoadNow();
            made->DisableInteraction();
            made->Disable();
        }
    }
    FinishLoad();
}

Engine::Task UIView::Load(bool synchronous) {
    if (synchronous) {
        LoadNow();
        co_return;
    }
    EnsureCreated();
    for (UIView* nested : NestedViews()) {
        // Frames pass during the await and the nested view may be destroyed meanwhile; the handle
        // then tests false and the pointer is left alone.
        Engine::Handle<UIView> alive(nested);
        co_await nested->Load(false);
        if (!alive) continue;
        nested->DisableInteraction();
        nested->Disable();
        co_await Engine::NextFrame();
    }
    for (const UIViewDependency& dependency : _dependencies) {
        if (!dependency.ViewTemplate || !dependency.Parent) {
            Logger::LogError("{0} has an invalid dependency.", _uniqueId);
            continue;
        }
        UIView* made = dependency.ViewTemplate.Get().Instantiate(dependency.Parent.Get().GetSceneObject());
        if (!made) continue;
        Engine::Handle<UIView> alive(made);
        co_await made->Load(false);
        if (!alive) continue;
        made->DisableInteraction();
        made->Disable();
        co_await Engine::NextFrame();
    }
    FinishLoad();
}

void UIView::Enable() {
    EnsureCreated();
    // Must come before the loop below, which walks the list that loading rebuilds.
    if (!mIsLoaded) LoadNow();
    SetEnabled(true);
    mGraphicRaycaster->SetEnabled(true);
    mCanvasGroup->Alpha = mCanvasAlphaDefault;
    for (IUIViewComponent* component : mUIViewComponents)
        if (!component->ComponentEnabled()) component->EnableComponent();
}

// Components already off are not told again. Interaction keeps its value, so callers that also
// want it locked call DisableInteraction.
void UIView::Disable() {
    EnsureCreated();
    for (IUIViewComponent* component : mUIViewComponents)
        if (component->ComponentEnabled()) component->DisableComponent();
    SetEnabled(false);
    mGraphicRaycaster->SetEnabled(false);
    mCanvasGroup->Alpha = 0;
}

void UIView::UIViewDependency::Describe(Engine::FieldTable<UIViewDependency>& fields) {
    fields.Add("Parent", &UIViewDependency::Parent);
    fields.Add("ViewTemplate", &UIViewDependency::ViewTemplate);
}

void UIView::Describe(Engine::FieldTable<UIView>& fields) {
    fields.Add("_uniqueId", &UIView::_uniqueId);
    fields.Add("_dependencies", &UIView::_dependencies);
}

} // namespace Vantle
