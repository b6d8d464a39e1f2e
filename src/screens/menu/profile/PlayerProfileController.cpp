/*
 * Shows one driver on two pages and turns between them by running a single clip in two parts. The
 * row to show is copied into both page controllers before their views load. `mShowingDetails` says
 * which page is up: SwapView moves the clip and flips the flag, and ApplyPageInput then lets the
 * input follow it. A back press on the medals page and the details page's event both lead to
 * SwapView.
 */
#include "screens/menu/profile/PlayerProfileController.h"

#include "engine/ui/CanvasGroup.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/profile/PlayerMedalsController.h"

namespace Tandor {

void PlayerProfileView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.WaitsOn(PlayerMedalSwapAnimation, "_viewPlayablesController");
}

void PlayerProfileView::Describe(Engine::FieldTable<PlayerProfileView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_viewPlayablesController", &PlayerProfileView::_viewPlayablesController);
}

PlayerProfileController::PlayerProfileController(std::string name)
    : Vantle::UIViewControllerOf<PlayerProfileView>(std::move(name)) {
    // Back presses are answered by HandleTransitionBack, because on the medals page they turn the
    // page instead of leaving the profile.
    _backHandler = BackHandlerType::Code;
}

void PlayerProfileController::OnFirstTimeAddedToHeirarchy() {
    AddEventHandler<PlayerDetailsController::ShowMedalsEvent>(
        [this](const PlayerDetailsController::ShowMedalsEvent& event) { OnShowMedalsViewEvent(event); });
}

// Each page gets its own copy of the row, and gets it before its view loads. A later change of
// `LeaderboardResult` here does not reach the pages until this runs again.
void PlayerProfileController::AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) {
    if (PlayerDetailsController* details = _playerDetailsController.TryGet()) {
        details->LeaderboardResult_ = LeaderboardResult;
        heirarchy.AddChildAndLoadViews(details);
    }
    if (PlayerMedalsController* medals = _playerMedalsController.TryGet()) {
        medals->LeaderboardResult_ = LeaderboardResult;
        heirarchy.AddChildAndLoadViews(medals);
    }
}

void PlayerProfileController::OnBeforeTransitionIn() {
    PlayerProfileView* view = TypedView();
    if (!view) return;
    // The clip's start is the details page; playing it and stopping at once shows that pose.
    if (view->_viewPlayablesController) {
        view->_viewPlayablesController->Play(PlayerProfileView::PlayerMedalSwapAnimation);
        view->_viewPlayablesController->SetTime(0);
        view->_viewPlayablesController->Stop();
    }
    // The flag must agree with that pose; left false from an earlier visit, it would make the
    // first SwapView resume the clip instead of starting it.
    mShowingDetails = true;
    MenuStrings::LocaliseView(view);
}

void PlayerProfileController::OnTransitionInComplete() {
    ApplyPageInput();
}

// With the details shown, their canvas group blocks raycasts and that of the medals does not;
// after a swap it is the reverse. A page without a controller, view or canvas group is passed
// over.
void PlayerProfileController::ApplyPageInput() {
    const std::pair<Vantle::UIViewController*, bool> pages[] = {
        {_playerDetailsController.TryGet(), mShowingDetails},
        {_playerMedalsController.TryGet(), !mShowingDetails}};
    for (auto [page, shown] : pages)
        if (page && page->View() && page->View()->CanvasGroup())
            page->View()->CanvasGroup()->BlocksRaycasts = shown;
}

// From the details, Play runs the clip from its start to the hold; from the medals, Resume carries
// on from there. Without a clip player nothing changes, the flag included, so it still names the
// page on screen. Input moves over as the clip starts, not when it ends.
void PlayerProfileController::SwapView() {
    PlayerProfileView* view = TypedView();
    if (!view || !view->_viewPlayablesController) return;
    if (mShowingDetails)
        view->_viewPlayablesController->Play(PlayerProfileView::PlayerMedalSwapAnimation);
    else
        view->_viewPlayablesController->Resume();
    mShowingDetails = !mShowingDetails;
    ApplyPageInput();
}

// From the medals page it takes two presses to leave: the first returns to the details, the second
// takes the quit transition.
void PlayerProfileController::HandleTransitionBack() {
    if (mShowingDetails)
        Transition(_quitTransition);
    else
        SwapView();
}

void PlayerProfileController::OnShowMedalsViewEvent(const PlayerDetailsController::ShowMedalsEvent& event) {
    PlayerMedalsController* medals = _playerMedalsController.TryGet();
    // An orphaned medals page is left alone. Otherwise the toggle is set before the swap, so the
    // page turns up with the right slots.
    if (medals && medals->State() != ViewState::Orphaned)
        medals->SetSkillRatingToggled(event.ShowSkillRating);
    // With the medals already up, a swap would turn back to the details, so the event then changes
    // just the toggle.
    if (mShowingDetails) SwapView();
}

void PlayerProfileController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    if (_playerDetailsController) needs.Transition(_playerDetailsController.Get().Name);
    if (_playerMedalsController) needs.Transition(_playerMedalsController.Get().Name);
    if (_quitTransition.ToController) needs.Transition(_quitTransition.ToController.Get().Name);
}

// `LeaderboardResult` is not listed, since the menu root sets it at run time.
void PlayerProfileController::Describe(Engine::FieldTable<PlayerProfileController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<PlayerProfileView>>();
    fields.Add("_playerDetailsController", &PlayerProfileController::_playerDetailsController);
    fields.Add("_playerMedalsController", &PlayerProfileController::_playerMedalsController);
    fields.Add("_quitTransition", &PlayerProfileController::_quitTransition);
}

} // namespace Tandor
