#include "screens/race/SubmitResultsController.h"

#include "engine/core/TimeSpan.h"
#include "engine/platform/Input.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIScreenGraph.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/Player.h"
#include "race/hub/RaceComponents.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include "screens/widgets/TimeText.h"

#include <algorithm>

namespace Tandor {

const char* SubmitResultsView::ResultClip(int finishTime, int qualifyingTime) {
    if (finishTime < 0) return NoTimeAnimation;
    return qualifyingTime < finishTime ? FailedToQualifyAnimation : QualifiedAnimation;
}

void SubmitResultsView::Setup(int finishTime, int qualifyingTime, const RaceEntryTicket* entry) {
    if (_contentPlayableController) _contentPlayableController->Play(ResultClip(finishTime, qualifyingTime));
    if (_finishTimeText)
        _finishTimeText->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(finishTime, 0)));
    if (_qualifyingTimeText)
        _qualifyingTimeText->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(qualifyingTime, 0)));
    if (_raceEntryWidget) _raceEntryWidget->Setup(entry);
}

void SubmitResultsView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(QualifiedAnimation, "_contentPlayableController")
        .Clip(FailedToQualifyAnimation, "_contentPlayableController")
        .Clip(NoTimeAnimation, "_contentPlayableController");
}

void SubmitResultsView::Describe(Engine::FieldTable<SubmitResultsView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_contentPlayableController", &SubmitResultsView::_contentPlayableController);
    fields.Add("_raceEntryWidget", &SubmitResultsView::_raceEntryWidget);
    fields.Add("_finishTimeText", &SubmitResultsView::_finishTimeText);
    fields.Add("_qualifyingTimeText", &SubmitResultsView::_qualifyingTimeText);
}

void SubmitResultsController::OnBeforeTransitionIn() {
    RaceScreenData data = RaceScreenData::From(Application());
    SubmitResultsView* view = TypedView();
    if (!view) return;
    const RaceConfig* config = data.Race ? data.Race->RaceConfig() : nullptr;
    const TitleData::Track* track = data.Title && config ? data.Title->FindTrack(config->TrackId) : nullptr;
    Player* player = data.Race ? data.Race->LocalPlayer() : nullptr;
    int finish = player && player->Finished ? player->FinishTime : -1;
    std::optional<RaceEntryTicket> ticket;
    if (data.Player && data.Player->ActiveRaceEntry) {
        const PlayerData::RaceEntry& entry = *data.Player->ActiveRaceEntry;
        ticket = RaceEntryTicket{entry.IsOpen(), entry.CloseTime, entry.TicketDuration};
    }
    view->Setup(finish, track ? track->QualifyingTime : -1, ticket ? &*ticket : nullptr);
    MenuStrings::LocaliseView(view);
}

void SubmitResultsController::OnUpdate() {
    const Engine::Input& input = Engine::UISystem::Main().Input().Device();
    bool touched = std::any_of(input.Touches().begin(), input.Touches().end(),
                               [](const Engine::Touch& t) { return t.Phase == Engine::TouchPhase::Began; });
    if ((input.AnyKeyDown() || touched) && !HasPendingTransition() && _postRaceTransition.ToController)
        Transition(_postRaceTransition);
}

void SubmitResultsController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    Vantle::DeclareTransition(_postRaceTransition, needs);
}

void SubmitResultsController::Describe(Engine::FieldTable<SubmitResultsController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<SubmitResultsView>>();
    fields.Add("_postRaceTransition", &SubmitResultsController::_postRaceTransition);
}

} // namespace Tandor
