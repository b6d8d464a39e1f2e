/// The campaign's browsing screen: the tiers of the chosen region, each unfolding its track list,
/// and the way into a race or a track purchase.
#pragma once
#include "engine/scene/Event.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/selection/RegionTierSelectView.h"
#include "screens/menu/selection/TrackUnlockDialogController.h"

#include <optional>
#include <string>

namespace Vantle {
class UITransitionController;
class TimelineEventMarker;
} // namespace Vantle

namespace Tandor {

class ConnectivityErrorOverlayController;
class GenericErrorOverlayController;
class TrackSelectController;
struct BoolResult;

/// A screen that races a track: the track chosen here is handed to it before it opens.
class ITrackPreviewTarget {
public:
    virtual ~ITrackPreviewTarget() = default;
    // Called before the transition to the preview starts, so an implementation must be able to
    // take the track while it is not yet on screen.
    virtual void SetTrackId(const std::string& trackId) = 0;
};

class RegionTierSelectController : public Vantle::UIViewControllerOf<RegionTierSelectView>,
                                   public Vantle::IContentNeeds {
public:
    // Must equal the marker name in the unfold clips. The view declares that marker with its own
    // literal, so a change has to be made in both places.
    static constexpr const char* OutEvent = "Out";
    static constexpr const char* NetworkErrorStringId = "CONNECTION_ERROR";
    static constexpr const char* PurchaseInsufficientFundsStringId = "PURCHASE_INSUFFICIENT_FUNDS";
    static constexpr const char* PurchaseErrorGenericStringId = "PURCHASE_ERROR_GENERIC";

    explicit RegionTierSelectController(std::string name = {});
    ~RegionTierSelectController() override;

    /// To the track preview, whose target learns the track (and the menu state's selected track).
    Vantle::UITransitionProperties _previewRaceTransition;
    // One list serves all the tiers; which tier it stands for is held in the menu state's
    // SelectedTier.
    Engine::Handle<TrackSelectController> _trackSelectController;
    // Used both to attach the track list and to remove it; the visible movement comes from the
    // view's clip.
    Engine::Handle<Vantle::UITransitionController> _snapTransitionController;
    Vantle::UITransitionProperties _exitTransition;
    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    Engine::Handle<ConnectivityErrorOverlayController> _connectivityErrorOverlayController;
    TrackUnlockDialogTransition _trackUnlockDialogTransition;
    // Set by the rating toggle and by opening a race; cleared once the state is saved after the
    // exit.
    bool mMenuStateDirty = false;
    // The track whose unlock dialog was opened last, read when the dialog is confirmed. Empty
    // means there is nothing to buy.
    std::string mSelectedTrackId;
    // The newly opened tier to present when the entry ends; empty when there is none.
    std::string mPreviewTierId;

    void OnTierSelected(const std::string& tierId);
    void OnTrackSelected(const std::string& trackId);
    void TransitionToRacePreview(const std::string& trackId);
    void CompleteTrackUnlock();
    void OnSkillRatingToggled(bool showSkillRating);
    void OnViewAnimationEvent(const Vantle::TimelineEventMarker& timelineEvent);
    bool UnlockInProgress() const { return mUnlocking; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RegionTierSelectController>& fields);

protected:
    void AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) override;
    void HandleTransitionBack() override;
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;

private:
    void ShowError(const std::string& stringId);
    // An empty `result` stands for a request that got no answer.
    void OnUnlockAnswer(std::optional<BoolResult> result);
    // `error` is finished text for the overlay; empty means the unlock succeeded.
    void EndUnlock(std::optional<std::string> error);
    void Unlink();

    // What Unlink needs to take off the listeners added when the entry ended.
    struct Links {
        Engine::Event<std::string>::ListenerId Tier = 0, Track = 0;
        Engine::Event<bool>::ListenerId Toggle = 0;
        bool Markers = false;
    } mLinks;
    bool mUnlocking = false;
    // The controller is the only owner, and callbacks keep weak pointers, so their expiry tells
    // that the controller has gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
