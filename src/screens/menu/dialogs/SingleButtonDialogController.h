/// A notice with one button that closes it; it leaves no answer.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/widgets/LocalisedText.h"

#include <string>

namespace Tandor {

// Holds the parts the controller fills and listens to. Any of the handles may be unset: the
// controller tests each one before using it.
class SingleButtonDialogView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<Engine::Button> Button;
    Engine::Handle<LocalisedText> HeaderText, Text;

    static void Describe(Engine::FieldTable<SingleButtonDialogView>& fields) {
        fields.Base<Vantle::UIView>();
        fields.Add("Button", &SingleButtonDialogView::Button);
        fields.Add("HeaderText", &SingleButtonDialogView::HeaderText);
        fields.Add("Text", &SingleButtonDialogView::Text);
    }
};

// Works with any view `T` that has `Button`, `HeaderText` and `Text` handles. The button is
// listened to only between the end of the way in and the start of the way out.
template <class T>
class SingleButtonDialogControllerBase : public Vantle::UIViewControllerOf<T>, public Vantle::IContentNeeds {
public:
    /// The back key closes a dialog as its cancel would, but leaves no answer.
    explicit SingleButtonDialogControllerBase(std::string name = {})
        : Vantle::UIViewControllerOf<T>(std::move(name)) {
        this->_backHandler = Vantle::UIViewController::BackHandlerType::Transition;
    }

    /// Set on the dialog asset, so that one view serves every notice; empty keeps the view's text.
    std::string _headerStringId, _bodyStringId;

    /// A dialog is a screen of its own, with its two texts.
    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        needs.Screen(this->Name);
        // An empty id declares nothing, matching the way in, which then leaves the view's own id
        // alone.
        if (!_headerStringId.empty()) needs.String(_headerStringId);
        if (!_bodyStringId.empty()) needs.String(_bodyStringId);
    }

    static void Describe(Engine::FieldTable<SingleButtonDialogControllerBase>& fields) {
        // The table's type depends on `T`, so the compiler needs the word `template` to read
        // `Base<` as a template call.
        fields.template Base<Vantle::UIViewControllerOf<T>>();
        fields.Add("_headerStringId", &SingleButtonDialogControllerBase::_headerStringId);
        fields.Add("_bodyStringId", &SingleButtonDialogControllerBase::_bodyStringId);
    }

protected:
    // A derived dialog may override this to act on the press; it must then run the back transition
    // itself, or the button no longer closes the notice.
    virtual void OnButtonPressed() { this->Transition(this->_backTransition); }

    // Both ids go in before the view is localised, since that pass is what turns them into text in
    // the current language.
    void OnBeforeTransitionIn() override {
        T* view = this->TypedView();
        if (!view) return;
        if (!_headerStringId.empty() && view->HeaderText) view->HeaderText->SetStringId(_headerStringId);
        if (!_bodyStringId.empty() && view->Text) view->Text->SetStringId(_bodyStringId);
        MenuStrings::LocaliseView(view);
    }
    void OnTransitionInComplete() override {
        T* view = this->TypedView();
        if (view && view->Button) {
            // Keeps its own handle, so that the listener is later removed from the very button it
            // was added to.
            mButton = view->Button;
            mListener = mButton->Clicked.Add([this] { OnButtonPressed(); });
        }
    }
    // Does nothing if the way in never completed, as no button was kept. Clearing the handle makes
    // a second call harmless.
    void OnBeforeTransitionOut() override {
        if (mButton) mButton->Clicked.Remove(mListener);
        mButton = nullptr;
    }

private:
    Engine::Handle<Engine::Button> mButton;
    // Has a meaning only while `mButton` is set.
    Engine::Event<>::ListenerId mListener = 0;
};

class SingleButtonDialogController : public SingleButtonDialogControllerBase<SingleButtonDialogView> {
public:
    using SingleButtonDialogControllerBase<SingleButtonDialogView>::SingleButtonDialogControllerBase;
    static void Describe(Engine::FieldTable<SingleButtonDialogController>& fields) {
        fields.Base<SingleButtonDialogControllerBase<SingleButtonDialogView>>();
    }
};

} // namespace Tandor
