/// Transition templates that know the class of the dialog they open, so that an opener can set the
/// dialog's inputs before running one and read its answer afterwards.
#pragma once
#include "framework/ui/UITransitionProperties.h"
#include "screens/menu/dialogs/ConfirmDialogControllerBase.h"
#include "screens/menu/dialogs/SingleButtonDialogController.h"

namespace Tandor {

class ConfirmDialogTransition : public Vantle::UITransitionToProperties<ConfirmDialogController> {
public:
    static void Describe(Engine::FieldTable<ConfirmDialogTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<ConfirmDialogController>>();
    }
};
class SingleButtonDialogTransition : public Vantle::UITransitionToProperties<SingleButtonDialogController> {};

/// True when the focus came back from this template's dialog and its answer was yes.
template <class Transition>
bool Confirmed(const Transition& transition, const std::string& regainedFocusTag) {
    auto* dialog = transition.TypedToController.TryGet();
    return dialog && !transition.FocusTag.empty() && regainedFocusTag == transition.FocusTag &&
           dialog->Result() == DialogResult::Confirm;
}

} // namespace Tandor
