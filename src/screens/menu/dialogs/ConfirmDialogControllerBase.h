/// The shared behaviour of every yes-or-no dialog: it fills its texts, wires its buttons while it has
/// the focus and leaves a result that the opener reads when the focus comes back to it.
#pragma once
#include "engine/scene/Event.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/dialogs/ConfirmDialogView.h"
#include "screens/menu/dialogs/DialogResult.h"
#include "screens/menu/dialogs/MenuStrings.h"

#include <string>
#include <vector>

namespace Tandor {

template <class T>
class ConfirmDialogControllerBase : public Vantle::UIViewControllerOf<T>, public Vantle::IContentNeeds {
public:
    /// The back key closes a dialog as its cancel would, but leaves no answer.
    explicit ConfirmDialogControllerBase(std::string name = {})
        : Vantle::UIViewControllerOf<T>(std::move(name)) {
        this->_backHandler = Vantle::UIViewController::BackHandlerType::Transition;
    }

    /// Set on the dialog asset; empty keeps the view's own text.
    std::string _headerStringId, _bodyStringId;

    DialogResult Result() const { return mResult; }

    /// A dialog is a screen of its own, with its two texts.
    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        needs.Screen(this->Name);
        if (!_headerStringId.empty()) needs.String(_headerStringId);
        if (!_bodyStringId.empty()) needs.String(_bodyStringId);
    }

    static void Describe(Engine::FieldTable<ConfirmDialogControllerBase>& fields) {
        fields.template Base<Vantle::UIViewControllerOf<T>>();
        fields.Add("_headerStringId", &ConfirmDialogControllerBase::_headerStringId);
        fields.Add("_bodyStringId", &ConfirmDialogControllerBase::_bodyStringId);
    }

protected:
    virtual void OnConfirmPressed() {
        mResult = DialogResult::Confirm;
        this->Transition(this->_backTransition);
    }
    virtual void OnCancelPressed() {
        mResult = DialogResult::Cancel;
        this->Transition(this->_backTransition);
    }

    void OnBeforeTransitionIn() override {
        if (T* view = this->TypedView()) {
            if (!_headerStringId.empty() && view->HeaderText) view->HeaderText->SetStringId(_headerStringId);
            if (!_bodyStringId.empty() && view->Text) view->Text->SetStringId(_bodyStringId);
            MenuStrings::LocaliseView(view);
        }
        mResult = DialogResult::None;
    }
    void OnTransitionInComplete() override {
        T* view = this->TypedView();
        if (!view) return;
        Listen(view->ConfirmButton, [this] { OnConfirmPressed(); });
        // Closing is cancelling.
        Listen(view->CancelButton, [this] { OnCancelPressed(); });
        Listen(view->CloseButton, [this] { OnCancelPressed(); });
    }
    void OnBeforeTransitionOut() override {
        for (auto& [button, id] : mListeners)
            if (button) button->Clicked.Remove(id);
        mListeners.clear();
    }

    DialogResult mResult = DialogResult::None;

private:
    template <class F>
    void Listen(const Engine::Handle<Engine::Button>& button, F&& pressed) {
        if (button) mListeners.emplace_back(button, button->Clicked.Add(std::forward<F>(pressed)));
    }

    std::vector<std::pair<Engine::Handle<Engine::Button>, Engine::Event<>::ListenerId>> mListeners;
};

/// The plain yes-or-no dialog.
class ConfirmDialogController : public ConfirmDialogControllerBase<ConfirmDialogView> {
public:
    using ConfirmDialogControllerBase<ConfirmDialogView>::ConfirmDialogControllerBase;
    static void Describe(Engine::FieldTable<ConfirmDialogController>& fields) {
        fields.Base<ConfirmDialogControllerBase<ConfirmDialogView>>();
    }
};

} // namespace Tandor
