/*
 * Builds the unlock question just before the dialog opens, from the track id its opener has set.
 * The track's name is put into the localised text here, while the cost goes in as parameter 0. An
 * unknown track leaves the text empty.
 */
#include "screens/menu/selection/TrackUnlockDialogController.h"

#include "gamedata/title/TitleData.h"
#include "screens/menu/selection/MenuData.h"

namespace Tandor {

void TrackUnlockDialogController::OnBeforeTransitionIn() {
    MenuData data = MenuData::Find(Application());
    const TitleData::Track* track = data.Title ? data.Title->FindTrack(TrackId) : nullptr;
    if (ConfirmDialogView* view = TypedView(); view && view->Text) {
        std::string text;
        if (track) {
            if (const ILocalisationTable* table = MenuStrings::Table())
                text = table->GetLocalisedText(TrackUnlockStringId, LocalisationRules::None);
            static constexpr std::string_view token = "{track_name}";
            // The search resumes after the inserted name. A name that itself contained the token
            // would otherwise be replaced without end.
            for (size_t at = text.find(token); at != std::string::npos;
                 at = text.find(token, at + track->FullName.size()))
                text.replace(at, token.size(), track->FullName);
            view->Text->SetParameter(float(track->UnlockCurrencyCost), 0);
        }
        // Handed over ready; it is ours, not a player's, so its tags are obeyed.
        view->Text->SetStringId({});
        view->Text->ScriptedText = true;
        view->Text->SetLocalisedText(std::move(text));
    }
    ConfirmDialogController::OnBeforeTransitionIn();
}

} // namespace Tandor
