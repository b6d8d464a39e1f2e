/*
 * Turns a transition request into a clone of its template and walks that clone through its phases.
 * SetUp reduces the request to what leaves, what comes in, which controller is acted on and
 * whether the root stack is involved. StartTransition begins the first phase, and repeated Update
 * calls end one phase and begin the next until the state is Complete. While mRootHeirarchyModifier
 * is held the root stack changes; without it the change happens in the acting controller's child
 * stacks.
 */
#include "framework/ui/UITransitionController.h"

#include "engine/scene/Instantiate.h"
#include "framework/Logger.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewCache.h"

#include <stdexcept>

namespace Vantle {

// An exception inside the try, including one for an invalid request, is logged and becomes null.
// Both modifiers are taken by value, so the caller has given them up even then.
std::unique_ptr<UITransitionController>
UITransitionController::Instantiate(std::unique_ptr<IUIRootHeirachyModifier> root,
                                    std::unique_ptr<IUIViewControllerHeirarchyModifier> acting,
                                    const UITransitionProperties& properties) {
    std::unique_ptr<UITransitionController> clone;
    try {
        if (!properties.TransitionController)
            throw std::invalid_argument("Transition has no template: " + properties.ToString());
        std::unique_ptr<Engine::Asset> copy = Engine::InstantiateAsset(properties.TransitionController.Get());
        if (!dynamic_cast<UITransitionController*>(copy.get()))
            throw std::logic_error("Transition template copied into another type");
        clone.reset(static_cast<UITransitionController*>(copy.release()));
        std::string error;
        if (!properties.IsValid(error)) throw std::invalid_argument(error);
        clone->mProperties = properties;
        clone->mRootHeirarchyModifier = std::move(root);
        // Kept separately because SetUp drops the root modifier for changes below the root, while
        // ReleaseDeferredViews still needs the manager.
        clone->mScreenManager =
            clone->mRootHeirarchyModifier ? clone->mRootHeirarchyModifier->ScreenManager() : nullptr;
        clone->mActingControllerHeirarchy = std::move(acting);
        clone->SetUp();
        return clone;
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return nullptr;
    }
}

// Runs after the properties and both modifiers are in place. It sets mOutControllerStack when a
// whole child stack goes, mOutController when a single controller goes or loses focus, and neither
// for AddChild.
void UITransitionController::SetUp() {
    auto& acting = mActingControllerHeirarchy;
    UIViewController* currentRoot = mRootHeirarchyModifier ? mRootHeirarchyModifier->CurrentRoot() : nullptr;
    UIViewController* to = mProperties.ToController.TryGet();
    UIViewController* from = mProperties.FromController.TryGet();
    auto needActing = [&]() -> IUIViewControllerHeirarchyModifier& {
        if (!acting)
            throw std::logic_error("Transition needs an acting controller: " + mProperties.ToString());
        return *acting;
    };
    // Moves the work one level up: acting becomes the parent's modifier and the old one is
    // destroyed. The old Self() must therefore be read first, as the cases below do.
    auto takeParent = [&]() -> IUIViewControllerHeirarchyModifier& {
        std::unique_ptr<IUIViewControllerHeirarchyModifier> parent = needActing().Parent();
        if (!parent)
            throw std::logic_error("Transition needs a parent of the acting controller: " +
                                   mProperties.ToString());
        acting = std::move(parent);
        return *acting;
    };
    bool keepRoot = false;
    switch (mProperties.TransitionType) {
    case UITransitionType::AddChild:
        needActing();
        mInController = to;
        break;
    case UITransitionType::RemoveChild:
    case UITransitionType::ReplaceChild:
        // The whole child stack that holds the named controller goes, not just that controller:
        // with a stack [A, B], naming A takes out B as well.
        mOutControllerStack = needActing().ChildOwner(from);
        if (!mOutControllerStack)
            throw std::logic_error("No child stack holds " + (from ? from->Name : std::string()));
        if (mProperties.TransitionType == UITransitionType::ReplaceChild) mInController = to;
        break;
    case UITransitionType::ReplaceSelf: {
        UIViewController* self = needActing().Self();
        mOutControllerStack = takeParent().ChildOwner(self);
        mInController = to;
        break;
    }
    case UITransitionType::RemoveSelf: {
        UIViewController* self = needActing().Self();
        // Removing a direct child of the current root takes the root out with it. acting stays on
        // the child so that TransitionedOut can reach the root's modifier through Parent().
        if (self->Parent() && self->Parent() == currentRoot) {
            keepRoot = true;
            mOutController = currentRoot;
        } else {
            mOutControllerStack = takeParent().ChildOwner(self);
        }
        break;
    }
    case UITransitionType::PushRoot:
        if (!mRootHeirarchyModifier) throw std::logic_error("PushRoot needs the root stack");
        keepRoot = true;
        acting.reset();
        mOutController = currentRoot;
        mInController = to;
        break;
    case UITransitionType::Back: {
        UIViewController* self = needActing().Self();
        UIViewController* parent = self->Parent();
        UIControllerStack* stack = parent ? parent->ChildOwner(self) : nullptr;
        // Back has three outcomes. In a stack [A, B], B going back uncovers A. A lone controller
        // directly under the current root pops that root. A lone controller under another parent
        // has its stack removed from that parent.
        if (stack && stack->size() >= 2) {
            takeParent();
            mOutController = self;
        } else if (parent && parent == currentRoot) {
            keepRoot = true;
            mOutController = currentRoot;
        } else {
            mOutControllerStack = takeParent().ChildOwner(self);
        }
        break;
    }
    case UITransitionType::Push:
    case UITransitionType::Pop:
        // With a from controller, the stack to change belongs to the acting controller. Without
        // one, the acting controller itself is covered or popped, so the change belongs to its
        // parent.
        if (from) {
            needActing();
            mOutController = from;
        } else {
            UIViewController* self = needActing().Self();
            takeParent();
            mOutController = self;
        }
        mInController = to;
        break;
    }
    // EndLosingFocus and TransitionedOut choose between root stack and child stack by this
    // pointer, so it must be gone for the types that work below the root.
    if (!keepRoot) mRootHeirarchyModifier.reset();
}

std::vector<UIViewController*> UITransitionController::OutControllers() const {
    if (mOutControllerStack) return {mOutControllerStack->rbegin(), mOutControllerStack->rend()};
    return {mOutController};
}

// Also false for the real root when the transition works below it, because SetUp has dropped the
// modifier by then.
bool UITransitionController::ControllerIsCurrentRoot(const UIViewController* controller) const {
    return mRootHeirarchyModifier && controller && mRootHeirarchyModifier->CurrentRoot() == controller;
}

// False means busy: nothing has begun and the state is untouched, so the call can be repeated. A
// request that throws is logged, marked Complete and answered with true, and the next Update
// reports it as finished.
bool UITransitionController::StartTransition() {
    try {
        if (mOutController) {
            auto state = mOutController->State();
            if (state == UIViewController::ViewState::Orphaned ||
                state == UIViewController::ViewState::TransitioningOut)
                throw std::logic_error("Attempting to start an out transition on a view controller already "
                                       "transitioned out. \n Properties: " +
                                       mProperties.ToString());
            if (state != UIViewController::ViewState::HasFocus) return false;
        }
        // A stack is busy like a single controller: one of its controllers still in another
        // transition would be finished by that one after it had left the tree.
        if (mOutControllerStack)
            for (UIViewController* c : *mOutControllerStack)
                if (c->IsTransitioning()) return false;
        if (UIViewController* to = mProperties.ToController.TryGet()) {
            auto state = to->State();
            if (state != UIViewController::ViewState::Orphaned &&
                state != UIViewController::ViewState::LostFocus)
                throw std::logic_error("Attempting to start an in transition on a view controller already "
                                       "transitioned in. \n Properties: " +
                                       mProperties.ToString());
        }
        switch (mProperties.TransitionType) {
        case UITransitionType::AddChild:
            BeginTransitionIn();
            break;
        // PushRoot and Push both start by taking focus away; the different states let
        // EndLosingFocus tell FocusLost whether the focus was stolen.
        case UITransitionType::PushRoot:
            BeginDefocus(TransitionState::StealFocus);
            break;
        case UITransitionType::Push:
            BeginDefocus(TransitionState::Defocus);
            break;
        default:
            BeginTransitionOut();
            break;
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
        mTransitionState = TransitionState::Complete;
    }
    return mTransitionState != TransitionState::None;
}

void UITransitionController::BeginTransitionOut() {
    if (mOutControllerStack) {
        for (UIViewController* c : OutControllers())
            c->BeforeTransitionOut();
    } else if (mOutController) {
        mOutController->BeforeTransitionOut();
    }
    mTransitionState = TransitionState::TransitionOut;
    OnBeginTransitionOut();
}

void UITransitionController::BeginDefocus(TransitionState state) {
    if (mOutController) mOutController->BeforeFocusLost();
    mTransitionState = state;
    OnBeginDefocus();
}

void UITransitionController::BeginTransitionIn() {
    if (!mInController) throw std::logic_error("No controller to bring in: " + mProperties.ToString());
    auto& acting = mActingControllerHeirarchy;
    if (!acting) throw std::logic_error("No controller to add to: " + mProperties.ToString());
    // Push, and a pop with a replacement, have an out controller in one of acting's stacks, so the
    // new one goes on top of it. AddChild and the replace types have no mOutController and add a
    // child instead.
    if (mOutController && acting->ChildOwner(mOutController))
        acting->PushToChildAndLoadViews(mOutController, mInController, mProperties.ViewParent());
    else
        acting->AddChildAndLoadViews(mInController, mProperties.ViewParent());
    mInController->BeforeTransitionIn();
    mTransitionState = TransitionState::TransitionIn;
    OnBeginTransitionIn();
}

void UITransitionController::BeginRegainFocus() {
    mInController->BeforeFocusRegained();
    mTransitionState = TransitionState::Focus;
    OnBeginRegainFocus();
}

void UITransitionController::EndLosingFocus() {
    // An empty focus tag falls back to the coming controller's name, so pushing one named Shop
    // passes "Shop". FocusLost has to run before the state changes below, because its first
    // argument is read from that state.
    std::string tag = mProperties.FocusTag;
    if (tag.empty() && mInController) tag = mInController->Name;
    if (mOutController) mOutController->FocusLost(mTransitionState == TransitionState::StealFocus, tag);
    // Only PushRoot still holds the modifier here. The root stack takes over bringing the
    // controller in, so this transition completes without an in phase of its own.
    if (mRootHeirarchyModifier) {
        mRootHeirarchyModifier->Push(mInController, mProperties.TransitionController.TryGet());
        mTransitionState = TransitionState::Complete;
    } else {
        BeginTransitionIn();
    }
}

void UITransitionController::TransitionedOut() {
    if (mOutControllerStack) {
        for (UIViewController* c : OutControllers())
            c->TransitionOutComplete();
    } else if (mOutController) {
        mOutController->TransitionOutComplete();
    }
    if (mRootHeirarchyModifier) {
        // acting is still the root's direct child, so its Parent() is the root's own modifier,
        // which Pop uses to remove the child stacks.
        std::unique_ptr<IUIViewControllerHeirarchyModifier> rootModifier =
            mActingControllerHeirarchy ? mActingControllerHeirarchy->Parent() : nullptr;
        mRootHeirarchyModifier->Pop(rootModifier.get());
        mInController = mRootHeirarchyModifier->CurrentRoot();
        if (mInController)
            BeginRegainFocus();
        else
            mTransitionState = TransitionState::Complete;
    } else if (mOutControllerStack) {
        mActingControllerHeirarchy->RemoveChild(mOutControllerStack);
        // Cleared so that nothing reads the stack after its removal. mOutController is null on
        // this path, so BeginTransitionIn adds a child rather than pushing.
        mOutControllerStack = nullptr;
        if (mInController)
            BeginTransitionIn();
        else
            mTransitionState = TransitionState::Complete;
    } else {
        UIControllerStack* stack = mActingControllerHeirarchy->ChildOwner(mOutController);
        // Two are needed so that one remains. Popping B from [A, B] leaves A, which regains focus
        // if nothing replaces B. With a replacement C, A becomes the out controller so that C is
        // pushed above it, giving [A, C].
        if (stack && stack->size() >= 2) {
            mActingControllerHeirarchy->PopFromChild(mOutController);
            if (mInController) {
                mOutController = stack->back();
                BeginTransitionIn();
            } else {
                mInController = stack->back();
                BeginRegainFocus();
            }
        } else {
            Logger::LogError("Parent {0} is popping from a child stack {1} with less than 2 elements, this "
                             "is unlikely desired.",
                             mActingControllerHeirarchy->Self()->Name,
                             mOutController ? mOutController->Name : "");
            mTransitionState = TransitionState::Complete;
        }
    }
    if (WaitForOutTransition()) ReleaseDeferredViews();
}

void UITransitionController::EndRegainFocus() {
    if (mInController->State() == UIViewController::ViewState::TransitioningRegainingFocus) {
        mInController->FocusRegained();
        KeepBelowCoveredParent();
    }
    mTransitionState = TransitionState::Complete;
}

void UITransitionController::EndTransitionIn() {
    // Another transition may have taken the controller on meanwhile; it finishes it then.
    if (mInController->State() == UIViewController::ViewState::TransitioningIn) {
        mInController->TransitionInComplete();
        KeepBelowCoveredParent();
    }
    mTransitionState = TransitionState::Complete;
}

// Called once the controller has finished coming in or regaining focus. Both focus calls run at
// once with no visual phase between them, and the controller takes over its parent's focus tag.
void UITransitionController::KeepBelowCoveredParent() {
    // The parent lost focus while this came in: the controller must not keep focus under it.
    UIViewController* parent = mInController->Parent();
    if (!parent) return;
    auto state = parent->State();
    if (state == UIViewController::ViewState::LostFocus ||
        state == UIViewController::ViewState::TransitioningLosingFocus) {
        mInController->BeforeFocusLost();
        mInController->FocusLost(false, parent->FocusTag());
    }
}

void UITransitionController::ReleaseDeferredViews() {
    if (mScreenManager && mScreenManager->ViewCache()) mScreenManager->ViewCache()->ReleaseDeferredViews();
}

// The checks run in phase order, so one call can end a phase and already poll the next. For a
// ReplaceChild with SnapTransitionController and _frameDelay 2, the counter reaches 1, then 2,
// which ends the out phase; the same call lowers it to 1 for the in phase, and the third call
// reaches 0 and completes. With _frameDelay 0 a single call does it all.
bool UITransitionController::Update() {
    try {
        if (mTransitionState == TransitionState::TransitionOut &&
            (!WaitForOutTransition() || OnUpdateTransitionOut()))
            TransitionedOut();
        if ((mTransitionState == TransitionState::Defocus ||
             mTransitionState == TransitionState::StealFocus) &&
            (!WaitForOutTransition() || OnUpdateLosingFocus()))
            EndLosingFocus();
        if (mTransitionState == TransitionState::Focus && OnUpdateRegainingFocus()) EndRegainFocus();
        if (mTransitionState == TransitionState::TransitionIn && OnUpdateTransitionIn()) EndTransitionIn();
    } catch (const std::exception& e) {
        Logger::LogException(e);
        mTransitionState = TransitionState::Complete;
    }
    // A transition that doesn't wait for its out phase releases the deferred views only at its
    // end; a waiting one does so in TransitionedOut.
    if (!WaitForOutTransition() && mTransitionState == TransitionState::Complete) ReleaseDeferredViews();
    return mTransitionState == TransitionState::Complete;
}

void SnapTransitionController::Describe(Engine::FieldTable<SnapTransitionController>& fields) {
    fields.Base<UITransitionController>();
    fields.Add("_frameDelay", &SnapTransitionController::_frameDelay);
}

} // namespace Vantle
