/*
 * Runs a tree of view controllers through focus and transition states, and routes transition
 * requests, back presses and events through it. A controller holds several stacks of children side
 * by side. Attaching one fetches its view from the cache and lets it add its own children;
 * detaching clears the children first and queues the view for release. Transition merely stores a
 * request, which a later ProcessTransition hands to the transitioner with a modifier for changing
 * the stacks. Focus changes and back presses travel down the tree, unhandled events travel up.
 */
#include "framework/ui/UIViewController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Logger.h"
#include "framework/ui/PointerList.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewCache.h"

#include <algorithm>

namespace Vantle {

std::string_view ViewStateName(UIViewController::ViewState state) {
    // Indexed by the enum's numeric value, so the names must stand in the order of ViewState; a
    // value past the end gives "Unknown".
    static constexpr std::string_view names[] = {"Orphaned",        "TransitioningIn",
                                                 "HasFocus",        "TransitioningLosingFocus",
                                                 "LostFocus",       "TransitioningRegainingFocus",
                                                 "TransitioningOut"};
    auto index = static_cast<size_t>(state);
    return index < std::size(names) ? names[index] : std::string_view("Unknown");
}

void DescribeEnum(Engine::EnumTable<UIViewController::BackHandlerType>& values) {
    values.Add("None", UIViewController::BackHandlerType::None);
    values.Add("Transition", UIViewController::BackHandlerType::Transition);
    values.Add("Code", UIViewController::BackHandlerType::Code);
}

UIViewController::UIViewController(std::string name) : Engine::Asset(std::move(name)) {
    _backTransition = UITransitionProperties::Back(nullptr);
}

UIViewController::~UIViewController() = default;

bool UIViewController::IsTransitioning() const {
    return mState == ViewState::TransitioningIn || mState == ViewState::TransitioningLosingFocus ||
           mState == ViewState::TransitioningRegainingFocus || mState == ViewState::TransitioningOut;
}

bool UIViewController::HasOrGainingFocus() const {
    return mState == ViewState::HasFocus || mState == ViewState::TransitioningIn ||
           mState == ViewState::TransitioningRegainingFocus;
}

// Not the opposite of HasOrGainingFocus: LostFocus belongs to neither group.
bool UIViewController::OrphanedOrLosingFocus() const {
    return mState == ViewState::Orphaned || mState == ViewState::TransitioningLosingFocus ||
           mState == ViewState::TransitioningOut;
}

IApplication* UIViewController::Application() const {
    return mScreenManager ? mScreenManager->Application : nullptr;
}

// Hooks may change the tree under the walk (a child queuing, a handler posting), so the walks
// take a snapshot of the controllers first.
template <class F>
void UIViewController::ForAllChildren(F&& visit) {
    // Stacks come in the order they were added, each from its top down: stacks 1-2 and 3-4, bottom
    // first, are visited as 2, 1, 4, 3.
    PointerList<UIViewController> all;
    for (const auto& stack : mChildren)
        for (auto it = stack->rbegin(); it != stack->rend(); ++it)
            all.push_back(*it);
    for (UIViewController* child : all)
        visit(*child);
}

template <class F>
void UIViewController::ForTops(F&& visit) {
    // Covered controllers are left out, which suits focus changes and updates: they concern the
    // top of a stack.
    PointerList<UIViewController> tops;
    for (const auto& stack : mChildren)
        if (!stack->empty()) tops.push_back(stack->back());
    for (UIViewController* child : tops)
        visit(*child);
}

// Sets manager and view directly, without the cache lookup, first-time hook and sub-controllers of
// OnAddedToHeirarchy.
void UIViewController::SetupInstance(UIScreenManager* screenManager, UIView* view) {
    mScreenManager = screenManager;
    mView = view;
}

// Opens a new stack beside the existing ones, with the child at its bottom.
void UIViewController::AddChildAndLoadViews(UIViewController* childController,
                                            Engine::Transform* viewParent) {
    mChildren.push_back(std::make_unique<UIControllerStack>());
    PushToChildAndLoadViews(mChildren.back().get(), childController, viewParent);
}

void UIViewController::PushToChildAndLoadViews(UIControllerStack* child, UIViewController* controller,
                                               Engine::Transform* viewParent) {
    if (!child || !controller) return;
    // Pushed before it is attached, so code that runs during attachment can already find its stack
    // through ChildOwner.
    child->push_back(controller);
    if (!viewParent && mView) viewParent = &mView->GetTransform();
    controller->OnAddedToHeirarchy(this, viewParent);
}

// Manager and view are set before the hooks, which may use them. The view stays null without a
// manager, a cache or a view parent, or when the cache has none to give, hence the null checks
// elsewhere. The first-time hook runs once in the controller's life, as removal leaves
// mInitialized set; sub-controllers are added on every attachment, because removal drops them.
void UIViewController::OnAddedToHeirarchy(UIViewController* parent, Engine::Transform* viewParent) {
    mParent = parent;
    mScreenManager = parent ? parent->mScreenManager : nullptr;
    mView = nullptr;
    if (mScreenManager && mScreenManager->ViewCache() && viewParent)
        mView = mScreenManager->ViewCache()->GetReference(LoadOption(), ViewObject(), viewParent);
    if (!mInitialized) {
        OnFirstTimeAddedToHeirarchy();
        mInitialized = true;
    }
    SubControllerHeirarchyModifier modifier(this);
    AddSubControllers(modifier);
}

void UIViewController::PopFromChild(UIControllerStack* child) {
    if (!child || child->empty()) return;
    UIViewController* top = child->back();
    child->pop_back();
    top->OnRemovedFromHeirarchy();
}

void UIViewController::RemoveChild(UIControllerStack* child) {
    auto at =
        std::find_if(mChildren.begin(), mChildren.end(), [&](const auto& s) { return s.get() == child; });
    if (at == mChildren.end()) return;
    // A copy, so the walk from the top down does not depend on the stack staying unchanged.
    std::vector<UIViewController*> members(child->rbegin(), child->rend());
    for (UIViewController* controller : members)
        controller->OnRemovedFromHeirarchy();
    // Searched again because the removals may have changed mChildren and made the earlier iterator
    // invalid.
    at = std::find_if(mChildren.begin(), mChildren.end(), [&](const auto& s) { return s.get() == child; });
    if (at != mChildren.end()) mChildren.erase(at);
}

// Expects the Orphaned state that TransitionOutComplete sets; in another state it logs an error
// and removes the controller all the same.
void UIViewController::OnRemovedFromHeirarchy() {
    if (mState != ViewState::Orphaned)
        Logger::LogError("Removed controller {0} whilst in state {1}.", Name, ViewStateName(mState));
    // Children go first, so their views enter the release queue ahead of this one.
    while (!mChildren.empty())
        RemoveChild(mChildren.back().get());
    // Queued, not released: the view stays where it is until the cache runs its queue. This needs
    // the manager, so the pointers are cleared afterwards.
    if (mView && mScreenManager && mScreenManager->ViewCache())
        mScreenManager->ViewCache()->DeferReleaseReference(LoadOption(), mView);
    mChildren.clear();
    mPendingTransition.reset();
    mFocusTag.clear();
    mScreenManager = nullptr;
    mParent = nullptr;
    mView = nullptr;
}

UIControllerStack* UIViewController::ChildOwner(const UIViewController* child) const {
    for (const auto& stack : mChildren)
        if (std::find(stack->begin(), stack->end(), child) != stack->end()) return stack.get();
    return nullptr;
}

// The state changes before the hook, so that a Transition queued from OnBeforeTransitionIn is
// accepted. On the way in a controller's own hook runs before its children's; on the way out the
// children come first.
void UIViewController::BeforeTransitionIn() {
    mState = ViewState::TransitioningIn;
    OnBeforeTransitionIn();
    ForAllChildren([](UIViewController& c) { c.BeforeTransitionIn(); });
}

void UIViewController::TransitionInComplete() {
    mState = ViewState::HasFocus;
    // Interaction comes back here, once the transition is over, and not when it starts.
    if (mView) mView->RestoreInteraction();
    OnTransitionInComplete();
    ForAllChildren([](UIViewController& c) { c.TransitionInComplete(); });
}

void UIViewController::BeforeFocusLost() {
    mState = ViewState::TransitioningLosingFocus;
    // Locked before any hook runs, so the view takes no interaction while focus is leaving.
    if (mView) mView->DisableInteraction();
    ForTops([](UIViewController& c) { c.BeforeFocusLost(); });
    OnBeforeFocusLost();
}

void UIViewController::FocusLost(bool wasStolen, const std::string& focusTag) {
    // Kept for FocusRegained: a tag "shop" given here comes back as the argument of
    // OnFocusRegained.
    mFocusTag = focusTag;
    mState = ViewState::LostFocus;
    ForTops([&](UIViewController& c) { c.FocusLost(wasStolen, focusTag); });
    OnFocusLost(wasStolen);
}

// A notice that leaves the state as it is; unlike the other leaving steps, the own hook runs
// before the children's.
void UIViewController::WontRegainFocus() {
    OnWontRegainFocus();
    ForAllChildren([](UIViewController& c) { c.WontRegainFocus(); });
}

void UIViewController::BeforeFocusRegained() {
    mState = ViewState::TransitioningRegainingFocus;
    OnBeforeFocusRegained();
    ForTops([](UIViewController& c) { c.BeforeFocusRegained(); });
}

void UIViewController::FocusRegained() {
    mState = ViewState::HasFocus;
    if (mView) mView->RestoreInteraction();
    OnFocusRegained(mFocusTag);
    ForTops([](UIViewController& c) { c.FocusRegained(); });
}

void UIViewController::BeforeTransitionOut() {
    mState = ViewState::TransitioningOut;
    if (mView) mView->DisableInteraction();
    ForAllChildren([](UIViewController& c) {
        // Must come before BeforeTransitionOut, which overwrites the LostFocus state tested here.
        if (c.mState == ViewState::LostFocus) c.WontRegainFocus();
        c.BeforeTransitionOut();
    });
    OnBeforeTransitionOut();
}

void UIViewController::TransitionOutComplete() {
    mState = ViewState::Orphaned;
    ForAllChildren([](UIViewController& c) { c.TransitionOutComplete(); });
    OnTransitionOutComplete();
}

// A controller without focus ends the walk, so nothing beneath it is updated either.
void UIViewController::Update() {
    if (mState != ViewState::HasFocus) return;
    OnUpdate();
    ForTops([](UIViewController& c) { c.Update(); });
}

// Holds one request at a time: a second is logged and dropped, and the first stands. Requests are
// also taken while focus is still arriving; they wait until ProcessTransition finds the controller
// in HasFocus.
void UIViewController::Transition(const UITransitionProperties& properties) {
    UITransitionProperties request = properties.Resolved();
    if (mPendingTransition) {
        Logger::LogError(
            "Controller {0} attempted to queue transition ({1}) with an existing pending transition ({2}).",
            Name, request.ToString(), mPendingTransition->ToString());
        return;
    }
    if (!HasOrGainingFocus()) {
        Logger::LogError("Controller {0} attempted to queue transition ({1}) from an invalid state ({2}).",
                         Name, request.ToString(), ViewStateName(mState));
        return;
    }
    mPendingTransition = std::move(request);
}

void UIViewController::ProcessTransition(ITransitioner& transitioner) {
    if (mState == ViewState::HasFocus) {
        // A copy, while mPendingTransition stays set until the end of this branch, so that a
        // Transition called on this controller during dispatch is refused.
        std::optional<UITransitionProperties> request = mPendingTransition;
        if (request) transitioner.BeginTransition(std::make_unique<HeirarchyModifier>(this), *request);
        ForAllChildren([&](UIViewController& child) {
            // A child that this request removes or replaces loses its own requests, and those
            // below it; the others go on to dispatch theirs.
            if (request && TransitionAffectsChild(*request, &child))
                child.ClearTransitions();
            else
                child.ProcessTransition(transitioner);
        });
        mPendingTransition.reset();
    } else if (mState == ViewState::TransitioningIn || mState == ViewState::TransitioningRegainingFocus) {
        // Waits for focus: a later flush dispatches it.
    } else {
        // Focus is gone or going, so requests here and below are dropped with a log entry.
        ClearTransitions();
    }
}

// Adding a child leaves the present children alone, and removing or replacing touches the one
// named as FromController. Other types count as affecting every child.
bool UIViewController::TransitionAffectsChild(const UITransitionProperties& transition,
                                              const UIViewController* child) {
    switch (transition.TransitionType) {
    case UITransitionType::RemoveChild:
    case UITransitionType::ReplaceChild:
        return transition.FromController.TryGet() == child;
    case UITransitionType::AddChild:
        return false;
    default:
        return true;
    }
}

void UIViewController::ClearTransitions() {
    if (mPendingTransition) {
        Logger::LogError("Controller {0} transition was cleared before execution.", Name);
        // Moved out and reset before the hook, so OnTransitionCleared finds no request pending.
        UITransitionProperties dropped = std::move(*mPendingTransition);
        mPendingTransition.reset();
        OnTransitionCleared(dropped);
    }
    ForAllChildren([](UIViewController& c) { c.ClearTransitions(); });
}

// True means the press is used up, false that nobody here wanted it and the caller may go on.
bool UIViewController::TransitionBack() {
    // A press that arrives mid-transition or while the view is locked is swallowed, so it does not
    // reach another controller.
    if (mState != ViewState::HasFocus || !mView || !mView->Interactable()) return true;
    switch (_backHandler) {
    case BackHandlerType::None: {
        std::vector<UIViewController*> tops;
        for (const auto& stack : mChildren)
            if (!stack->empty()) tops.push_back(stack->back());
        // The stack added last is asked first, and the first child to return true ends the search.
        for (auto it = tops.rbegin(); it != tops.rend(); ++it)
            if ((*it)->TransitionBack()) return true;
        return false;
    }
    case BackHandlerType::Code:
        HandleTransitionBack();
        return true;
    case BackHandlerType::Transition:
        Transition(_backTransition);
        return true;
    }
    return false;
}

// Goes from this controller towards the root and stops at the first one that has focus and a
// handler for the type. Controllers without focus are passed over; with no taker the event is
// dropped.
void UIViewController::HandleEvent(std::type_index type, const void* uiEvent) {
    if (mRegisteredEventHandlers && mState == ViewState::HasFocus) {
        auto at = mRegisteredEventHandlers->find(type);
        if (at != mRegisteredEventHandlers->end()) {
            at->second->Call(type, uiEvent);
            return;
        }
    }
    if (mParent) mParent->HandleEvent(type, uiEvent);
}

void UIViewController::Describe(Engine::FieldTable<UIViewController>& fields) {
    fields.Add("_backHandler", &UIViewController::_backHandler);
    fields.Add("_backTransition", &UIViewController::_backTransition);
}

// Null at the root, so callers that climb must check.
std::unique_ptr<IUIViewControllerHeirarchyModifier> UIViewController::HeirarchyModifier::Parent() const {
    if (!mSelf->Parent()) return nullptr;
    return std::make_unique<HeirarchyModifier>(mSelf->Parent());
}

void UIViewController::HeirarchyModifier::AddChildAndLoadViews(UIViewController* child,
                                                               Engine::Transform* viewParent) {
    mSelf->AddChildAndLoadViews(child, viewParent);
}

void UIViewController::HeirarchyModifier::PushToChildAndLoadViews(UIViewController* child,
                                                                  UIViewController* controller,
                                                                  Engine::Transform* viewParent) {
    // The child serves to name the stack and may lie anywhere in it; the new controller goes on
    // top.
    UIControllerStack* stack = mSelf->ChildOwner(child);
    if (!stack) {
        Logger::LogError("{0} does not contain a stack with child {1}", mSelf->Name,
                         child ? child->Name : "");
        return;
    }
    mSelf->PushToChildAndLoadViews(stack, controller, viewParent);
}

// Removes the top of the stack that holds the child, even when the child itself lies lower down.
void UIViewController::HeirarchyModifier::PopFromChild(UIViewController* child) {
    UIControllerStack* stack = mSelf->ChildOwner(child);
    if (!stack) {
        Logger::LogError("{0} does not contain a stack with child {1}", mSelf->Name,
                         child ? child->Name : "");
        return;
    }
    // A warning, not a refusal: popping the last member leaves an empty stack, which ForTops
    // skips. The child is not null here, as PushToChildAndLoadViews turns null away and so no
    // stack is found for it.
    if (stack->size() < 2)
        Logger::LogError("Parent {0} is popping from a child stack {1} with less than 2 elements, this is "
                         "unlikely desired.",
                         mSelf->Name, child->Name);
    mSelf->PopFromChild(stack);
}

// Falls back to this controller's own view. If there is none the result stays null, and the child
// is attached without a view.
Engine::Transform*
UIViewController::SubControllerHeirarchyModifier::DefaultParent(Engine::Transform* viewParent) const {
    if (!viewParent && mSelf->View()) return &mSelf->View()->GetTransform();
    return viewParent;
}

void UIViewController::SubControllerHeirarchyModifier::AddChildAndLoadViews(UIViewController* child,
                                                                            Engine::Transform* viewParent) {
    mSelf->AddChildAndLoadViews(child, DefaultParent(viewParent));
}

// Lets AddSubControllers lay a controller over one it has already added; in the opposite order the
// stack is not found and nothing is pushed.
void UIViewController::SubControllerHeirarchyModifier::PushToChildAndLoadViews(
    UIViewController* child, UIViewController* controller, Engine::Transform* viewParent) {
    UIControllerStack* stack = mSelf->ChildOwner(child);
    if (!stack) {
        Logger::LogError("{0} does not contain a stack with child {1}", mSelf->Name,
                         child ? child->Name : "");
        return;
    }
    mSelf->PushToChildAndLoadViews(stack, controller, DefaultParent(viewParent));
}

} // namespace Vantle
