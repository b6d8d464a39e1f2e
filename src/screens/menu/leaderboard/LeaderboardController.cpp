/*
 * Fetches one of four lists, world or friends, from the top or around the player, and feeds the
 * rows to a recycling scroll view. Entering the screen, the world and friends buttons, the display
 * toggle and a changed Facebook link all lead to FetchLeaderboard, which lets one request run at a
 * time. The answer arrives in OnLeaderboardFetchComplete, which checks that it is still the wanted
 * list before it fills mResults and sets this controller as the data provider. The scroll view
 * then asks for rows through CellChanged, and each row's expanded state is kept in mResults.
 */
#include "screens/menu/leaderboard/LeaderboardController.h"

#include "backend/PlayFabLeaderboardManager.h"
#include "backend/PlayFabPlayerProfile.h"
#include "engine/ui/widgets/Button.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/RecyclingScrollRect.h"

namespace Tandor {

using Rows = std::vector<Vantle::PlayFab::PlayerLeaderboardEntry>;

namespace {

LeaderboardEntry ToEntry(const Vantle::PlayFab::PlayerLeaderboardEntry& row) {
    LeaderboardEntry entry;
    entry.Id = row.PlayFabId;
    entry.DisplayName = row.DisplayName;
    entry.Position = row.Position;
    entry.StatValue = row.StatValue;
    // A row without a profile leaves the tags and statistics empty.
    if (row.Profile) {
        for (const auto& tag : row.Profile->Tags)
            entry.ProfileTags.push_back(tag.TagValue);
        for (const auto& statistic : row.Profile->Statistics)
            entry.ProfileStatistics.emplace_back(statistic.Name, statistic.Value);
    }
    return entry;
}

} // namespace

LeaderboardController::LeaderboardController(std::string name)
    : Vantle::UIViewControllerOf<LeaderboardView>(std::move(name)) {}

LeaderboardController::~LeaderboardController() {
    *mAlive = false;
}

// Without a view or a toggle the list counts as the top one.
bool LeaderboardController::ShowingTopFifty() const {
    LeaderboardView* view = TypedView();
    return view && view->DisplayToggle ? view->DisplayToggle->Toggled() : true;
}

void LeaderboardController::OnBeforeTransitionIn() {
    MenuData data = MenuData::Find(Application());
    // Friends need a linked Facebook account, so a screen entered without one starts on the world
    // list, whatever was shown before.
    if (!(data.Profile && data.Profile->HasLoginIdentity(Vantle::LoginProvider::Facebook)))
        mShowingFriends = false;
    // Read before the fetch, because the completion uses it to filter the rows.
    mBenchmarkId = data.Title ? data.Title->Parameters.BenchmarkId : std::string();
    FetchLeaderboard();
    MenuStrings::LocaliseView(TypedView());
}

void LeaderboardController::OnTransitionInComplete() {
    LeaderboardView* view = TypedView();
    if (!view) return;
    mLinks.Profile = view->OnShowProfile.Add([this](int index) { OnShowPlayerProfile(index); });
    mLinks.Expand = view->OnCellExpandChanged.Add(
        [this](int index, bool expanded) { OnCellExpandChanged(index, expanded); });
    if (view->DisplayToggle)
        mLinks.Toggle = view->DisplayToggle->OnToggled.Add([this](bool on) { OnViewToggled(on); });
    if (view->FriendsButton)
        mLinks.Friends = view->FriendsButton->Clicked.Add([this] { OnFriendsButtonPressed(); });
    if (view->WorldButton) mLinks.World = view->WorldButton->Clicked.Add([this] { OnWorldButtonPressed(); });
    // This is a single callback and not an event, so setting it replaces any earlier one. Unlink
    // clears it again, since it captures this controller.
    if (FacebookLinkController* panel = _facebookController.TryGet())
        panel->OnLinkStatusChanged = [this] { FetchLeaderboard(); };
}

void LeaderboardController::Unlink() {
    if (LeaderboardView* view = TypedView()) {
        view->OnShowProfile.Remove(mLinks.Profile);
        view->OnCellExpandChanged.Remove(mLinks.Expand);
        if (view->DisplayToggle) view->DisplayToggle->OnToggled.Remove(mLinks.Toggle);
        if (view->FriendsButton) view->FriendsButton->Clicked.Remove(mLinks.Friends);
        if (view->WorldButton) view->WorldButton->Clicked.Remove(mLinks.World);
    }
    mLinks = {};
    if (FacebookLinkController* panel = _facebookController.TryGet()) panel->OnLinkStatusChanged = nullptr;
}

void LeaderboardController::OnBeforeTransitionOut() {
    Unlink();
}

// Decides between a request and the Facebook panel. The world list needs no link; friends without
// a link get the panel and no request.
void LeaderboardController::FetchLeaderboard() {
    if (mAwaitingResults) {
        // The answer on its way is for the list asked before; it is dropped and this one fetched.
        mRefetch = true;
        return;
    }
    LeaderboardView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    mFacebookConnected = data.Profile && data.Profile->HasLoginIdentity(Vantle::LoginProvider::Facebook);
    if (mFacebookConnected || !mShowingFriends) {
        // The panel may still be attached from an earlier visit to the friends list. An orphaned
        // panel is not in the tree and needs no removal.
        if (FacebookLinkController* panel = _facebookController.TryGet();
            panel && panel->State() != ViewState::Orphaned)
            Transition(Vantle::UITransitionProperties::RemoveChild(nullptr, panel));
        if (!data.Leaderboards) {
            LogSkipped("{0} has no leaderboard manager.", Name);
            mResults.reset();
            if (view) view->ShowError(mFacebookConnected, mShowingFriends);
            return;
        }
        // Set before the request goes out, so that an answer delivered within the call can clear
        // it again.
        mAwaitingResults = true;
        // The choice is fixed here and travels with the request, because the buttons and the
        // toggle may change it before the answer comes.
        const bool friends = mShowingFriends, top = ShowingTopFifty();
        const std::string playerId = data.Profile ? data.Profile->Id() : std::string();
        // The controller holds the only lasting owner of this flag, so the weak pointer expires
        // with it and a late answer returns before touching a destroyed object.
        std::weak_ptr<bool> alive = mAlive;
        auto done = [this, alive, friends, top](const Rows* rows) {
            if (alive.expired()) return;
            OnLeaderboardFetchComplete(rows, friends, top);
        };
        if (friends && top)
            data.Leaderboards->GetFriendLeaderboard(StatisticName, 0, _maximumResults, -1, done);
        else if (friends)
            data.Leaderboards->GetFriendLeaderboardAroundPlayer(StatisticName, playerId, _maximumResults, -1,
                                                                done);
        else if (top)
            data.Leaderboards->GetLeaderboard(StatisticName, 0, _maximumResults, -1, done);
        else
            data.Leaderboards->GetLeaderboardAroundPlayer(StatisticName, playerId, _maximumResults, -1, done);
    } else {
        FacebookLinkController* panel = _facebookController.TryGet();
        // The panel is added only if it is not in the tree yet, and only while this screen has or
        // is gaining focus with no other transition pending.
        if (panel && panel->State() == ViewState::Orphaned && HasOrGainingFocus() && !HasPendingTransition())
            Transition(Vantle::UITransitionProperties::AddChild(nullptr, panel));
        mResults.reset();
        if (view && view->ScrollRect) view->ScrollRect->SetDataProvider(nullptr);
        if (view) view->ShowFacebookConnect(mFacebookConnected, mShowingFriends);
    }
    // If the answer already came within the call, mAwaitingResults is false again and the loading
    // display does not cover the results.
    if (mAwaitingResults && view) view->ShowLoading(mFacebookConnected, mShowingFriends);
}

// Clears the waiting flag first, so that the refetch below can start a new request instead of only
// marking itself as wanted.
void LeaderboardController::OnLeaderboardFetchComplete(const Rows* rows, bool showingFriends, bool top) {
    mAwaitingResults = false;
    // The screen has left the tree, so the answer and any refetch are dropped; entering again
    // fetches anew.
    if (!InTree()) {
        mRefetch = false;
        return;
    }
    // An answer for a list no longer wanted must not be shown as the wanted one: world rows shown
    // as friends would unmask names that are under review.
    if (mRefetch || showingFriends != mShowingFriends || top != ShowingTopFifty()) {
        // The mark forces a new request even if the choice has come back to the same list:
        // pressing friends and then world during a world fetch still fetches world again.
        mRefetch = false;
        FetchLeaderboard();
        return;
    }
    LeaderboardView* view = TypedView();
    if (!view) return;
    // Null means the request failed, which shows the error; an empty list goes on and is shown as
    // a result with no rows.
    if (!rows) {
        mResults.reset();
        if (view->ScrollRect) view->ScrollRect->SetDataProvider(nullptr);
        view->ShowError(mFacebookConnected, mShowingFriends);
        return;
    }
    MenuData data = MenuData::Find(Application());
    const std::string playerId = data.Profile ? data.Profile->Id() : std::string();
    const std::string playerName = Menu::PlayerName(data.Profile);
    mResults.emplace();
    int playerRank = 0, playerIndex = 0;
    for (const auto& row : *rows) {
        // The benchmark account is left out of the list. Positions are not renumbered, so its rank
        // shows as a gap.
        if (!mBenchmarkId.empty() && row.PlayFabId == mBenchmarkId) continue;
        const bool own = !playerId.empty() && row.PlayFabId == playerId;
        if (own) {
            playerRank = row.Position;
            // Counts the rows kept so far and not the rows received: if the benchmark is the third
            // row and the player the fifth, the index is 3, which is where the player's row lands
            // in mResults.
            playerIndex = int(mResults->size());
        }
        mResults->emplace_back(ToEntry(row), own ? playerName : std::string(), showingFriends);
    }
    // Opens the first row of a top list, or the player's row otherwise. If the player is not among
    // the rows, playerIndex is still 0 and the first row opens.
    if (!mResults->empty()) (*mResults)[top ? 0 : size_t(playerIndex)].IsExpanded = true;
    view->ShowResults(mFacebookConnected, mShowingFriends, playerRank, top ? -1 : playerIndex,
                      int(mResults->size()));
    // Comes last, since CellCount and CellChanged read mResults, which is now complete.
    if (view->ScrollRect) view->ScrollRect->SetDataProvider(this);
}

// Fills a cell for the row it now shows. Requests are ignored while the screen is leaving or out
// of the tree, and so are indices outside the current results.
void LeaderboardController::CellChanged(Engine::RectTransform& cellTransform, int cellIndex) {
    const ViewState state = State();
    if (state == ViewState::Orphaned || state == ViewState::TransitioningLosingFocus ||
        state == ViewState::TransitioningOut)
        return;
    LeaderboardView* view = TypedView();
    if (!view || !mResults || cellIndex < 0 || cellIndex >= int(mResults->size())) return;
    LeaderboardResult& result = (*mResults)[size_t(cellIndex)];
    // Rows are processed when first shown and not all at once on arrival. Without title data the
    // row is still drawn, and processing is tried again the next time.
    if (!result.Processed)
        if (TitleData* title = MenuData::Find(Application()).Title) result.ProcessResults(*title);
    view->RefreshCell(cellTransform, cellIndex, result);
}

void LeaderboardController::OnShowPlayerProfile(int cellIndex) {
    if (!mResults || cellIndex < 0 || cellIndex >= int(mResults->size())) return;
    PostEvent(ShowProfileEvent{(*mResults)[size_t(cellIndex)]});
}

// Stores the state with the row, because the cell showing it may be reused for another;
// CellChanged hands it back with the result.
void LeaderboardController::OnCellExpandChanged(int cellIndex, bool isExpanded) {
    if (mResults && cellIndex >= 0 && cellIndex < int(mResults->size()))
        (*mResults)[size_t(cellIndex)].IsExpanded = isExpanded;
}

void LeaderboardController::OnFriendsButtonPressed() {
    // Pressing the button of the list already chosen does not fetch again.
    if (mShowingFriends) return;
    mShowingFriends = true;
    FetchLeaderboard();
}

void LeaderboardController::OnWorldButtonPressed() {
    if (!mShowingFriends) return;
    mShowingFriends = false;
    FetchLeaderboard();
}

// The value is not needed, as FetchLeaderboard reads the toggle itself through ShowingTopFifty.
void LeaderboardController::OnViewToggled(bool toggleValue) {
    (void)toggleValue;
    FetchLeaderboard();
}

void LeaderboardController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    // Both targets are optional, so each is declared only when it is set.
    if (_facebookController) needs.Transition(_facebookController.Get().Name);
    if (_backTransition.ToController) needs.Transition(_backTransition.ToController.Get().Name);
}

void LeaderboardController::Describe(Engine::FieldTable<LeaderboardController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<LeaderboardView>>();
    fields.Add("_facebookController", &LeaderboardController::_facebookController);
    fields.Add("_maximumResults", &LeaderboardController::_maximumResults);
}

} // namespace Tandor
