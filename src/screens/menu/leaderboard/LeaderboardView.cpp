/*
 * Moves the leaderboard between its loading, account link, error and result states and forwards
 * what its rows report. Each Show method first sets the shared buttons and connection status
 * through ShowCommon, then plays one clip on the main window. mIsLoading carries over from one
 * call to the next and decides how results come in. ShowResults also stores the highlighted rank,
 * which RefreshCell passes to a row as it is bound, and starts the scroll to a chosen row.
 */
#include "screens/menu/leaderboard/LeaderboardView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/ScrollToTarget.h"
#include "gamedata/title/LeaderboardResult.h"
#include "screens/menu/leaderboard/LeaderboardEntryWidget.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/RecyclingScrollRect.h"

namespace Tandor {

// A first visit opens on the top of the board; later visits keep the player's choice.
void LeaderboardView::OnCreated() {
    if (DisplayToggle) DisplayToggle->SetInitialState(true);
    // The list sizes its pool of cells from its height when it loads, so the view is laid out
    // first: a new view has no size yet.
    Engine::UISystem::Main().Layout();
}

void LeaderboardView::OnLoadComplete() {
    if (!ScrollRect) return;
    // A handler is added only to an event that has none, so a repeated load does not make one tap
    // report twice. The lambdas pass on the index the cell sends, so one subscription serves a
    // cell whichever row it shows.
    for (LeaderboardEntryWidget* cell :
         ScrollRect->GetSceneObject().GetComponentsInChildren<LeaderboardEntryWidget>(true)) {
        if (cell->OnToggleExpand.Count() == 0)
            cell->OnToggleExpand.Add(
                *this, [this](int index, bool expanded) { OnCellExpandChanged.Invoke(index, expanded); });
        if (cell->OnShowProfile.Count() == 0)
            cell->OnShowProfile.Add(*this, [this](int index) { OnShowProfile.Invoke(index); });
    }
}

void LeaderboardView::Play(const char* clip) {
    if (_primaryWindowPlayable) _primaryWindowPlayable->Play(clip);
}

void LeaderboardView::ShowCommon(bool facebookConnected, bool showingFriends) {
    if (FriendsButton) FriendsButton->SetActiveState(showingFriends ? ButtonStateActive : ButtonStateDefault);
    if (WorldButton) WorldButton->SetActiveState(showingFriends ? ButtonStateDefault : ButtonStateActive);
    if (_facebookConnnectStatusPlayable)
        _facebookConnnectStatusPlayable->Play(facebookConnected ? FacebookConnectedState
                                                                : FacebookDisconnectedState);
}

void LeaderboardView::ShowLoading(bool facebookConnected, bool showingFriends) {
    ShowCommon(facebookConnected, showingFriends);
    Play(LoadingStateAnimation);
    mIsLoading = true;
}

void LeaderboardView::ShowFacebookConnect(bool facebookConnected, bool showingFriends) {
    ShowCommon(facebookConnected, showingFriends);
    Play(FacebookStateAnimation);
    mIsLoading = false;
}

void LeaderboardView::ShowError(bool facebookConnected, bool showingFriends) {
    ShowCommon(facebookConnected, showingFriends);
    // Drops the rank of the last results, so a row bound after an error is not given it.
    mHighlightRank = 0;
    Play(ErrorStateAnimation);
    mIsLoading = false;
}

void LeaderboardView::ShowResults(bool facebookConnected, bool showingFriends, int highlightRank,
                                  int scrollToIndex, int rowCount) {
    ShowCommon(facebookConnected, showingFriends);
    mHighlightRank = highlightRank;
    // mIsLoading must be read before it is cleared below. After ShowLoading, the first ShowResults
    // plays the transition out of loading; a second one in a row finds the flag false and plays
    // the default state.
    Play(mIsLoading ? LoadingTransitionAnimation : DefaultStateAnimation);
    mIsLoading = false;
    // A scroll still running towards an earlier row is stopped first, so that two tasks do not
    // move the list at once.
    if (mScrollToTargetRoutine.IsRunning()) StopTask(mScrollToTargetRoutine);
    mScrollToTargetRoutine = {};
    // An empty board starts no scroll even with index 0.
    if (rowCount > 0 && scrollToIndex >= 0 && ScrollRect)
        mScrollToTargetRoutine = StartTask(ScrollToRow(scrollToIndex));
}

// The rows are bound after they are shown, so the target is taken a frame later, from the bound
// list: a share of the row count alone would leave the last rows partly below the viewport.
Engine::Task LeaderboardView::ScrollToRow(int row) {
    co_await Engine::NextFrame();
    // The list is tested again because its handle may have emptied during the frame waited.
    if (!ScrollRect) co_return;
    co_await Vantle::ScrollToTarget(*ScrollRect, ScrollRect->GetRowInViewNormalizedPosition(row),
                                    _scrollSpeed, 0.01f);
}

void LeaderboardView::RefreshCell(Engine::RectTransform& cellTransform, int cellIndex,
                                  LeaderboardResult& result) {
    auto* cell = cellTransform.GetSceneObject().GetComponent<LeaderboardEntryWidget>();
    if (!cell) return;
    // Score fills the row's level and StatValue() its experience. The highlight is read at binding
    // time, so a changed mHighlightRank reaches a row only when it is bound again.
    cell->Setup(cellIndex, result.Position(), result.DisplayNameSafe, result.Score, result.StatValue(),
                result.AverageSkillRating, mHighlightRank, result.IsExpanded);
}

void LeaderboardView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // Each clip is declared with the name of the controller field that plays it. A clip newly
    // played by this view needs an entry here too.
    for (const char* clip : {ErrorStateAnimation, LoadingStateAnimation, DefaultStateAnimation,
                             FacebookStateAnimation, LoadingTransitionAnimation})
        needs.Clip(clip, "_primaryWindowPlayable");
    needs.Clip(FacebookConnectedState, "_facebookConnnectStatusPlayable")
        .Clip(FacebookDisconnectedState, "_facebookConnnectStatusPlayable");
}

void LeaderboardView::Describe(Engine::FieldTable<LeaderboardView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ScrollRect", &LeaderboardView::ScrollRect);
    fields.Add("FriendsButton", &LeaderboardView::FriendsButton);
    fields.Add("WorldButton", &LeaderboardView::WorldButton);
    fields.Add("DisplayToggle", &LeaderboardView::DisplayToggle);
    fields.Add("_primaryWindowPlayable", &LeaderboardView::_primaryWindowPlayable);
    fields.Add("_facebookConnnectStatusPlayable", &LeaderboardView::_facebookConnnectStatusPlayable);
    fields.Add("_scrollSpeed", &LeaderboardView::_scrollSpeed);
}

} // namespace Tandor
