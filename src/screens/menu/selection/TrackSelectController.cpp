/*
 * Feeds the track list from title data, player results and the selected tier. Before the
 * transition in, it resets the view, subscribes to the player data and sets up the buttons.
 * Refreshes then run SetupTiers again until the transition out unsubscribes. Track taps are passed
 * on as this controller's own event from the end of the transition in.
 */
#include "screens/menu/selection/TrackSelectController.h"

#include "framework/Logger.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"

namespace Tandor {

TrackSelectController::~TrackSelectController() {
    Unsubscribe();
}

void TrackSelectController::Unsubscribe() {
    // The handle is tested first because the player data may already be gone.
    if (mSubscribed) mSubscribed->Unsubscribe(this);
    mSubscribed = nullptr;
}

void TrackSelectController::OnBeforeTransitionIn() {
    TrackSelectView* view = TypedView();
    if (!view) return;
    view->ResetView();
    MenuData data = MenuData::Find(Application());
    if (!data.Complete()) return;
    // Drops a subscription left from an earlier showing, so that this screen is not subscribed
    // twice.
    Unsubscribe();
    data.Player->Subscribe(this);
    mSubscribed = data.Player;
    mShowingSkillRating = data.Menu->ShowTrackSkillRating;
    // The initial flag makes the view connect its tap listeners and keeps buttons from playing a
    // purchase.
    SetupTiers(*data.Player, true);
    const std::string& selected = data.Menu->ChallengesMenuState.SelectedTrack;
    // Must follow SetupTiers, since the view finds the button by the track id that set-up gives
    // it.
    if (!selected.empty()) view->ScrollToElement(selected);
    MenuStrings::LocaliseView(view);
}

void TrackSelectController::OnTransitionInComplete() {
    if (TrackSelectView* view = TypedView())
        mTrackLink = view->OnTrackSelected.Add([this](const std::string& id) { OnTrackSelected.Invoke(id); });
}

void TrackSelectController::OnBeforeTransitionOut() {
    // Unsubscribing before the reset keeps a refresh from filling the buttons again on the way
    // out.
    Unsubscribe();
    if (TrackSelectView* view = TypedView()) {
        view->OnTrackSelected.Remove(mTrackLink);
        view->ResetView();
    }
    mTrackLink = 0;
}

void TrackSelectController::OnDatabaseRefresh(Vantle::Database& database) {
    // The callback takes the general database type; a database that is not the player data is
    // ignored.
    if (auto* player = dynamic_cast<PlayerData*>(&database)) SetupTiers(*player, false);
}

void TrackSelectController::SetupTiers(PlayerData& playerData, bool initialSetup) {
    TrackSelectView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !data.Title || !data.Menu) return;
    const std::string& tierId = data.Menu->ChallengesMenuState.SelectedTier;
    const int balance = playerData.GetCurrencyBalance(Globals::CurrencyId_Track);
    const TitleData::Tier* tier = data.Title->FindTier(tierId);
    auto resultsAt = playerData.TierResults.find(tierId);
    // Without the tier or its results nothing is set up, and the buttons stay as they are.
    if (!tier || resultsAt == playerData.TierResults.end()) return;
    const PlayerData::TierResult* results = &resultsAt->second;
    for (const std::string& trackId : tier->Tracks) {
        const TitleData::Track* track = data.Title->FindTrack(trackId);
        if (!track) {
            LogSkipped("Missing Track Data for Tier {0} - Track {1}", tierId, trackId);
            continue;
        }
        const PlayerData::TrackResult* result = playerData.TryGetTrackResult(trackId);
        // A track that costs nothing is open even without a result. One that costs 50 stays locked
        // until its result says it is unlocked.
        const bool locked = track->UnlockCurrencyCost > 0 && !(result && result->Unlocked);
        // Results are stored by the track's index in the tier. A negative index turns into a huge
        // unsigned number, fails both bounds checks below and yields no medal and -1.
        const size_t at = size_t(track->Index);
        const Medal medal = at < results->Medals.size() ? results->Medals[at] : Medal::None;
        const int rating = at < results->SkillRatings.size() ? results->SkillRatings[at] : -1;
        view->Setup(tier->Index, track->Index, trackId, track->FullName,
                    FindSprite(Application(), track->ImagePath), medal, rating, mShowingSkillRating,
                    track->UnlockCurrencyCost, locked, balance >= track->UnlockCurrencyCost, initialSetup);
    }
}

void TrackSelectController::ToggleSkillRating(bool show) {
    // Remembered so that the next refresh sets the buttons up in the same mode.
    mShowingSkillRating = show;
    if (TrackSelectView* view = TypedView()) view->ToggleSkillRating(show);
}

void TrackSelectController::Describe(Engine::FieldTable<TrackSelectController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<TrackSelectView>>();
}

} // namespace Tandor
