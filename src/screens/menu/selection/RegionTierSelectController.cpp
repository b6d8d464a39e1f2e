/*
 * Runs the tier selection screen by joining the saved menu state, the player's data and the view.
 * On entry it fills the buttons from the selected region's tiers, and once the entry has ended it
 * listens to the view and to a single track list child that the tiers share. The child's state
 * decides what a tier click or a back press does; states other than Orphaned and HasFocus are
 * ignored. A chosen track goes straight to the race preview, or first through the unlock dialog,
 * the unlock request and a refresh of the player's data.
 */
#include "screens/menu/selection/RegionTierSelectController.h"

#include "framework/Logger.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/ConnectivityErrorOverlayController.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/root/MenuEvents.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/menu/selection/TrackSelectController.h"

namespace Tandor {

using Vantle::Logger;
using ChildState = Vantle::UIViewController::ViewState;

RegionTierSelectController::RegionTierSelectController(std::string name)
    : Vantle::UIViewControllerOf<RegionTierSelectView>(std::move(name)) {
    // Back is settled in code because HandleTransitionBack folds the open list, asks for the hub
    // or takes the exit transition, depending on the state at that moment.
    _backHandler = BackHandlerType::Code;
}

RegionTierSelectController::~RegionTierSelectController() {
    *mAlive = false;
}

// With no tier remembered nothing is attached here, so an Orphaned child stays so and the first
// tier click can unfold it. When the list is attached here, OnBeforeTransitionIn adds the matching
// button mark and unfold clip.
void RegionTierSelectController::AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) {
    // Coming back to the screen with a tier open shows that tier's list again at once.
    MenuData data = MenuData::Find(Application());
    RegionTierSelectView* view = TypedView();
    if (!data.Menu || data.Menu->ChallengesMenuState.SelectedTier.empty() || !_trackSelectController || !view)
        return;
    heirarchy.AddChildAndLoadViews(_trackSelectController.TryGet(), view->TrackSelectParent.TryGet());
}

// Rebuilds the buttons from nothing on each entry. The two ids are dropped as well, or
// OnTransitionInComplete could open a tier, and CompleteTrackUnlock buy a track, left over from an
// earlier visit.
void RegionTierSelectController::OnBeforeTransitionIn() {
    RegionTierSelectView* view = TypedView();
    if (!view) return;
    view->ResetView();
    mPreviewTierId.clear();
    mSelectedTrackId.clear();
    MenuData data = MenuData::Find(Application());
    if (!data.Complete()) return;

    bool anyNew = false;
    const std::string& regionId = data.Menu->ChallengesMenuState.SelectedRegion;
    if (const TitleData::Region* region = data.Title->FindRegion(regionId)) {
        for (const std::string& tierId : region->Tiers) {
            const TitleData::Tier* tier = data.Title->FindTier(tierId);
            if (!tier) {
                LogSkipped("Missing Tier Data for Region {0} - Tier {1}", regionId, tierId);
                continue;
            }
            // A tier counts as new only while SeenEvents has no entry for it. An entry that holds
            // false still lets the view play the unlocking, but does not make the tier the
            // preview.
            auto seenAt = data.Menu->SeenEvents.find(tierId);
            const bool hasSeenEntry = seenAt != data.Menu->SeenEvents.end();
            const bool seen = hasSeenEntry && seenAt->second;
            // Reaching the required level is enough: with RequiredDriverLevel 5, a level 4 player
            // finds the tier locked and a level 5 player finds it open.
            const bool locked = data.Player->Level < tier->RequiredDriverLevel;
            auto resultsAt = data.Player->TierResults.find(tierId);
            // Results already held for the player come before those worked out by the resolver.
            // With neither, an empty result is used, so the tier still gets its button.
            const PlayerData::TierResult results =
                resultsAt != data.Player->TierResults.end() ? resultsAt->second
                : data.Resolver ? data.Resolver->GetTierResults(*data.Title, tierId, *data.Player)
                                : PlayerData::TierResult{};
            view->Setup(Application(), *tier, results, data.Menu->ShowTrackSkillRating, locked, seen);
            if (!seen && !locked && !hasSeenEntry) {
                // The entry is written after Setup has used the old value, so the unlocking plays
                // now and not on the next entry. When several tiers are new, each is marked, but
                // the last in the region's order wins the preview: with A and B both new, B is
                // previewed.
                mPreviewTierId = tierId;
                data.Menu->SeenEvents[tierId] = true;
                anyNew = true;
            }
        }
    } else {
        LogSkipped("Unknown region {0}: no tiers to show.", regionId);
    }

    const std::string& selectedTier = data.Menu->ChallengesMenuState.SelectedTier;
    if (!selectedTier.empty()) {
        // SetSelected has to come first, because OnExpand picks its clip by the index stored
        // there.
        view->SetSelected(selectedTier);
        view->OnExpand();
        view->ShowOpenTier(selectedTier);
    }
    // Saved at once, and once for all the tiers marked in the loop, rather than through
    // mMenuStateDirty, which waits until the screen has gone.
    if (anyNew) data.SaveMenuState();
    MenuStrings::LocaliseView(view);
}

// Subscribes only now, so clicks made during the entry do not reach this controller. Each run has
// to be matched by an Unlink before the next, or the handlers would be added a second time.
void RegionTierSelectController::OnTransitionInComplete() {
    RegionTierSelectView* view = TypedView();
    if (!view) return;
    mLinks.Tier = view->OnTierSelected.Add([this](const std::string& id) { OnTierSelected(id); });
    mLinks.Toggle = view->OnSkillRatingToggled.Add([this](bool on) { OnSkillRatingToggled(on); });
    if (TrackSelectController* child = _trackSelectController.TryGet())
        mLinks.Track = child->OnTrackSelected.Add([this](const std::string& id) { OnTrackSelected(id); });
    if (view->TrackSelectPlayable) {
        view->TrackSelectPlayable->AddListener<Vantle::TimelineEventMarker>(
            this, [this](const Vantle::TimelineEventMarker& marker) { OnViewAnimationEvent(marker); });
        mLinks.Markers = true;
    }
    if (mPreviewTierId.empty()) return;
    MenuData data = MenuData::Find(Application());
    TrackSelectController* child = _trackSelectController.TryGet();
    view->SetSelected(mPreviewTierId);
    // With no list attached, the new tier unfolds just as if it had been clicked. Taking this path
    // while the list has focus would fold it instead, hence the other branch.
    if (child && child->State() == ChildState::Orphaned) {
        OnTierSelected(mPreviewTierId);
    } else if (child && data.Menu) {
        // Another tier's list is open: show the new tier's tracks in it instead.
        data.Menu->ChallengesMenuState.SelectedTier = mPreviewTierId;
        view->ShowOpenTier(mPreviewTierId);
        // SetupTiers is given no tier id, so SelectedTier is changed before this call. The list
        // stays attached and no new unfold clip is started.
        if (data.Player) child->SetupTiers(*data.Player, false);
    }
}

// Undoes the subscriptions of OnTransitionInComplete. The marker listener is removed by owner and
// not by id, so a flag tells whether it was added. The links are reset last, since the removals
// still need their ids.
void RegionTierSelectController::Unlink() {
    RegionTierSelectView* view = TypedView();
    if (view) {
        view->OnTierSelected.Remove(mLinks.Tier);
        view->OnSkillRatingToggled.Remove(mLinks.Toggle);
        if (mLinks.Markers && view->TrackSelectPlayable)
            view->TrackSelectPlayable->RemoveListener<Vantle::TimelineEventMarker>(this);
    }
    if (TrackSelectController* child = _trackSelectController.TryGet())
        child->OnTrackSelected.Remove(mLinks.Track);
    mLinks = {};
}

// Once the marker listener is gone, an "Out" event reached during the exit no longer starts a
// child transition of its own.
void RegionTierSelectController::OnBeforeTransitionOut() {
    Unlink();
    if (RegionTierSelectView* view = TypedView()) view->StopAnimations();
}

// Toggling and track choices only set the flag, so however many there were in a visit, they cost
// one save here.
void RegionTierSelectController::OnTransitionOutComplete() {
    if (!mMenuStateDirty) return;
    MenuData::Find(Application()).SaveMenuState();
    mMenuStateDirty = false;
}

// While the list has focus, a click on any tier folds it and `tierId` is not used, so going from
// one tier's list to another's takes two clicks. In a state between the two handled ones the click
// changes nothing here, which leaves a transition under way undisturbed.
void RegionTierSelectController::OnTierSelected(const std::string& tierId) {
    TrackSelectController* child = _trackSelectController.TryGet();
    RegionTierSelectView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!child || !view || !data.Menu) return;
    if (child->State() == ChildState::HasFocus) {
        // Folding: the list goes when the fold reaches its "Out" event.
        data.Menu->ChallengesMenuState.SelectedTier.clear();
        view->ShowOpenTier({});
        view->OnContract();
    } else if (child->State() == ChildState::Orphaned) {
        // The tier is stored before the child is added, because the transition carries only the
        // child and its parent place, not the tier.
        data.Menu->ChallengesMenuState.SelectedTier = tierId;
        view->SetSelected(tierId);
        view->ShowOpenTier(tierId);
        view->OnExpand();
        Transition(Vantle::UITransitionProperties::AddChild(_snapTransitionController.TryGet(), child,
                                                            view->TrackSelectParent.TryGet()));
    }
}

// Second half of folding: OnTierSelected only resumes the clip, and the list remains a child until
// the clip reaches this event. The focus check passes over an "Out" event that comes while the
// list is not the focused child.
void RegionTierSelectController::OnViewAnimationEvent(const Vantle::TimelineEventMarker& timelineEvent) {
    TrackSelectController* child = _trackSelectController.TryGet();
    if (timelineEvent.Name != OutEvent || !child || child->State() != ChildState::HasFocus) return;
    Transition(Vantle::UITransitionProperties::RemoveChild(_snapTransitionController.TryGet(), child));
}

// Goes back one step per press: an open list folds first, and the next press after that leaves the
// screen. A missing child counts as Orphaned, so the screen can still be left without one.
void RegionTierSelectController::HandleTransitionBack() {
    TrackSelectController* child = _trackSelectController.TryGet();
    const ChildState state = child ? child->State() : ChildState::Orphaned;
    if (state == ChildState::HasFocus) {
        MenuData data = MenuData::Find(Application());
        OnTierSelected(data.Menu ? data.Menu->ChallengesMenuState.SelectedTier : std::string());
    } else if (state == ChildState::Orphaned) {
        // After a race the menu comes back here with nothing below: leaving must bring the hub
        // back, which is the menu root's to do.
        Vantle::UIControllerStack* stack = Parent() ? Parent()->ChildOwner(this) : nullptr;
        if (stack && !stack->empty() && stack->front() == this)
            PostEvent(PlayerInfoBarEvent{PlayerInfoBarEvent::Event::Home});
        else
            Transition(_exitTransition);
    }
}

// The choice goes to the menu state, the tier buttons and, if attached, the track list. Storage is
// written later, by OnTransitionOutComplete.
void RegionTierSelectController::OnSkillRatingToggled(bool showSkillRating) {
    MenuData data = MenuData::Find(Application());
    if (data.Menu) data.Menu->ShowTrackSkillRating = showSkillRating;
    mMenuStateDirty = true;
    if (RegionTierSelectView* view = TypedView()) view->ToggleSkillRating(showSkillRating);
    TrackSelectController* child = _trackSelectController.TryGet();
    if (child && child->State() != ChildState::Orphaned) child->ToggleSkillRating(showSkillRating);
}

void RegionTierSelectController::OnTrackSelected(const std::string& trackId) {
    MenuData data = MenuData::Find(Application());
    if (!data.Complete()) return;
    const TitleData::Track* track = data.Title->FindTrack(trackId);
    if (!track) {
        LogSkipped("Unknown track {0} chosen.", trackId);
        return;
    }
    const PlayerData::TrackResult* result = data.Player->TryGetTrackResult(trackId);
    // A free track needs no result entry at all; a priced one needs an entry marked Unlocked.
    if (track->UnlockCurrencyCost == 0 || (result && result->Unlocked)) {
        TransitionToRacePreview(trackId);
        return;
    }
    // An exact balance is enough: a cost of 100 is refused at 99 and goes on to the dialog at 100.
    if (data.Player->GetCurrencyBalance(Globals::CurrencyId_Track) < track->UnlockCurrencyCost) {
        ShowError(PurchaseInsufficientFundsStringId);
        return;
    }
    TrackUnlockDialogController* dialog = _trackUnlockDialogTransition.TypedToController.TryGet();
    if (!dialog) {
        Logger::LogError("{0} has no track unlock dialog.", Name);
        return;
    }
    // Nothing is bought yet. The id is kept here because OnFocusRegained receives only a tag, not
    // the track, when the dialog closes.
    mSelectedTrackId = trackId;
    dialog->TrackId = trackId;
    Transition(_trackUnlockDialogTransition);
}

void RegionTierSelectController::TransitionToRacePreview(const std::string& trackId) {
    MenuData data = MenuData::Find(Application());
    if (data.Menu) data.Menu->ChallengesMenuState.SelectedTrack = trackId;
    mMenuStateDirty = true;
    Vantle::UIViewController* preview = _previewRaceTransition.ToController.TryGet();
    if (!preview) {
        LogSkipped("{0} has no race preview to open for {1}.", Name, trackId);
        return;
    }
    // The track must be handed over before the transition starts. A preview that does not
    // implement the interface still opens, but is not told the track here.
    if (auto* target = dynamic_cast<ITrackPreviewTarget*>(preview)) target->SetTrackId(trackId);
    Transition(_previewRaceTransition);
}

void RegionTierSelectController::OnFocusRegained(const std::string& focusTag) {
    // The tag is tested against the unlock dialog's transition, so focus that returns in another
    // way starts no purchase.
    if (Confirmed(_trackUnlockDialogTransition, focusTag)) CompleteTrackUnlock();
}

void RegionTierSelectController::CompleteTrackUnlock() {
    MenuData data = MenuData::Find(Application());
    // mUnlocking stays set through both the unlock request and the refresh after it, so a second
    // confirmation in that time sends no second request.
    if (!data.Player || mSelectedTrackId.empty() || mUnlocking) return;
    mUnlocking = true;
    // The overlay is up and the view blocked before the request goes out, so even an answer given
    // during the call finds them in place for EndUnlock to undo.
    Menu::ShowOverlay(ScreenManager(), _connectivityErrorOverlayController.TryGet());
    if (RegionTierSelectView* view = TypedView()) view->SetInteractable(false);
    // The callback holds a weak pointer, so it does not prolong the flag's life: once the
    // controller is destroyed the pointer has expired, and OnUnlockAnswer is not called.
    std::weak_ptr<bool> alive = mAlive;
    data.Player->UnlockTrack(mSelectedTrackId, [this, alive](std::optional<BoolResult> result) {
        if (alive.expired()) {
            LogSkipped("A track unlock answered after its screen had gone.");
            return;
        }
        OnUnlockAnswer(result);
    });
}

// An empty result means no answer and gives the connection error; an answer with IsValid false
// gives the purchase error. A valid one is not the end yet, as the player's data must be refreshed
// first.
void RegionTierSelectController::OnUnlockAnswer(std::optional<BoolResult> result) {
    if (!result) {
        EndUnlock(MenuStrings::Error(NetworkErrorStringId));
        return;
    }
    if (!result->IsValid) {
        EndUnlock(MenuStrings::Error(PurchaseErrorGenericStringId));
        return;
    }
    MenuData data = MenuData::Find(Application());
    if (!data.Player) {
        EndUnlock(MenuStrings::Error(NetworkErrorStringId));
        return;
    }
    std::weak_ptr<bool> alive = mAlive;
    // OnTrackSelected judges by the local unlock flag and balance, so the screen stays blocked
    // until both are fetched again. If only this refresh fails, the connection error shows
    // although the unlock was accepted.
    data.Player->Refresh(
        std::vector<std::string>{Globals::PlayerDataKey_Tracks, Globals::PlayerDataKey_Currency},
        [this, alive](bool success) {
            if (alive.expired()) return;
            EndUnlock(success ? std::nullopt
                              : std::optional<std::string>(MenuStrings::Error(NetworkErrorStringId)));
        });
}

// Every outcome of an unlock answer that reaches the live screen ends here; no error means
// success. No race is opened: the player picks the track again, and its Unlocked flag then leads
// to the preview.
void RegionTierSelectController::EndUnlock(std::optional<std::string> error) {
    mUnlocking = false;
    if (RegionTierSelectView* view = TypedView()) view->SetInteractable(true);
    if (auto* overlay = _connectivityErrorOverlayController.TryGet()) overlay->Resolve(std::move(error));
}

// Takes a string id, whereas EndUnlock takes text already made by MenuStrings::Error.
void RegionTierSelectController::ShowError(const std::string& stringId) {
    auto* overlay = _genericErrorOverlayController.TryGet();
    if (!overlay || !ScreenManager()) {
        LogSkipped("{0} cannot show the error {1}.", Name, stringId);
        return;
    }
    overlay->ErrorStringId = stringId;
    // One showing at a time; a second failure while it shows says the same.
    Menu::ShowOverlay(ScreenManager(), overlay);
}

void RegionTierSelectController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    for (const char* id : {NetworkErrorStringId, PurchaseInsufficientFundsStringId,
                           PurchaseErrorGenericStringId, TrackUnlockDialogController::TrackUnlockStringId})
        needs.String(id);
    // The cast gives the list one element type; without it the derived transition's pointer would
    // keep the loop from compiling. Requests without a target are passed over.
    for (const Vantle::UITransitionProperties* request :
         {&_previewRaceTransition, &_exitTransition,
          static_cast<const Vantle::UITransitionProperties*>(&_trackUnlockDialogTransition)})
        if (request->ToController) needs.Transition(request->ToController.Get().Name);
    if (_trackSelectController) needs.Transition(_trackSelectController.Get().Name);
}

// The names are plain strings, so renaming a member does not change the name it is registered
// under.
void RegionTierSelectController::Describe(Engine::FieldTable<RegionTierSelectController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<RegionTierSelectView>>();
    fields.Add("_previewRaceTransition", &RegionTierSelectController::_previewRaceTransition);
    fields.Add("_trackSelectController", &RegionTierSelectController::_trackSelectController);
    fields.Add("_snapTransitionController", &RegionTierSelectController::_snapTransitionController);
    fields.Add("_exitTransition", &RegionTierSelectController::_exitTransition);
    fields.Add("_genericErrorOverlayController", &RegionTierSelectController::_genericErrorOverlayController);
    fields.Add("_connectivityErrorOverlayController",
               &RegionTierSelectController::_connectivityErrorOverlayController);
    fields.Add("_trackUnlockDialogTransition", &RegionTierSelectController::_trackUnlockDialogTransition);
}

} // namespace Tandor
