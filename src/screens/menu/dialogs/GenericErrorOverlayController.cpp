#include "screens/menu/dialogs/GenericErrorOverlayController.h"

#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

void GenericErrorOverlayController::OnBeforeTransitionIn() {
    TimedOverlayBaseController::OnBeforeTransitionIn();
    GenericLocalisedTextView* view = TypedView();
    Engine::Label* label = view ? view->Text.TryGet() : nullptr;
    if (!ErrorString.empty()) {
        MenuStrings::ApplyReady(label, ErrorString);
    } else if (!ErrorStringId.empty()) {
        if (label) label->RichText = true;
        MenuStrings::Apply(label, ErrorStringId,
                           Parameters ? std::span<const float>(*Parameters) : std::span<const float>());
    } else {
        // Nothing to say is still a failure; never show an empty notice.
        MenuStrings::ApplyReady(label, MenuStrings::Error({}));
    }
}

void GenericErrorOverlayController::OnTransitionOutComplete() {
    Parameters.reset();
    ErrorStringId.clear();
    ErrorString.clear();
}

} // namespace Tandor
