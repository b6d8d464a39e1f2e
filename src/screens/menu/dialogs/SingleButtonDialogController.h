/// A notice with one button that closes it; it leaves no answer.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/dialogs/MenuStrings.h"

#include <string>

namespace Tandor {

class SingleButtonDialogView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<Engine::Button> Button;
};

template <class T>
class SingleButtonDialogControllerBase : public Vantle::UIViewControllerOf<T> {
public:
    /// The back key closes a dialog as its cancel would, but leaves no answer.
    explicit SingleButtonDialogControllerBase(std::string name = {})
        : Vantle::UIViewControllerOf<T>(std::move(name)) {
        this->_backHandler = Vantle::UIViewController::BackHandlerType::Transition;
    }

protected:
    virtual void OnButtonPressed() { this->Transition(this->_backTransition); }

    void OnBeforeTransitionIn() override { MenuStrings::LocaliseView(this->TypedView()); }
    void OnTransitionInComplete() override {
        T* view = this->TypedView();
        if (view && view->Button) {
            mButton = view->Button;
            mListener = mButton->Clicked.Add([this] { OnButtonPressed(); });
        }
    }
    void OnBeforeTransitionOut() override {
        if (mButton) mButton->Clicked.Remove(mListener);
        mButton = nullptr;
    }

private:
    Engine::Handle<Engine::Button> mButton;
    Engine::Event<>::ListenerId mListener = 0;
};

class SingleButtonDialogController : public SingleButtonDialogControllerBase<SingleButtonDialogView> {
public:
    using SingleButtonDialogControllerBase<SingleButtonDialogView>::SingleButtonDialogControllerBase;
};

} // namespace Tandor
