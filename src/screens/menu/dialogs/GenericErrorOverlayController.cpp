/*
 * Sets the notice's text just before it shows. The id, if there is one, goes in before the view is
 * localised; a ready string is written afterwards, so that it replaces whatever the id gave.
 */
#include "screens/menu/dialogs/GenericErrorOverlayController.h"

#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

void GenericErrorOverlayController::OnBeforeTransitionIn() {
    TimedOverlayBaseController::OnBeforeTransitionIn();
    GenericLocalisedTextView* view = TypedView();
    LocalisedText* text = view ? view->Text.TryGet() : nullptr;
    if (text && !ErrorStringId.empty()) {
        text->ScriptedText = false;
        text->RichText = true;
        text->SetStringId(ErrorStringId);
        text->SetParameters(Parameters.value_or(std::vector<float>{}));
    }
    MenuStrings::LocaliseView(view);
    if (!ErrorString.empty())
        MenuStrings::ShowReady(text, ErrorString);
    else if (ErrorStringId.empty())
        // Nothing to say is still a failure; an empty notice would look like nothing happened.
        MenuStrings::ShowReady(text, MenuStrings::Error({}));
}

// The controller keeps its inputs between showings, so without this the next notice could repeat
// this one's text.
void GenericErrorOverlayController::OnTransitionOutComplete() {
    Parameters.reset();
    ErrorStringId.clear();
    ErrorString.clear();
}

} // namespace Tandor
