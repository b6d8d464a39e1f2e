/// The track preview: the last menu screen before a campaign race. Its button asks the menu root
/// to load the race; when the loader gives the focus back, the card turns to its pre-race form
/// and the menu root moves on to the race.
#pragma once

#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/selection/RegionTierSelectController.h"
#include "screens/race/ButtonListeners.h"
#include "screens/race/PreviewRaceView.h"
#include "screens/race/TrackSyncIcon.h"

#include <string>

namespace Tandor {

class PlayerData;

class PreviewRaceController : public Vantle::UIViewControllerOf<PreviewRaceView>,
                              public ITrackPreviewTarget,
                              public Vantle::IDatabaseSubscriber,
                              public Vantle::IContentNeeds {
public:
    static constexpr const char* ChallengesReturnMenuId = "Challenges";
    static constexpr const char* LoadingRaceTag = "LoadingRace";

    using UIViewControllerOf<PreviewRaceView>::UIViewControllerOf;
    ~PreviewRaceController() override;

    /// The ticket help.
    Vantle::UITransitionProperties _ticketTutorialTransition;
    std::string TrackId;

    void SetTrackId(const std::string& trackId) override { TrackId = trackId; }
    void OnDatabaseRefresh(Vantle::Database& database) override;
    void ShowHelp();
    void OnStartRace();
    /// The sync icon was pressed: the menu root shows how the ghosts stand.
    void OnShowDataSyncWidget();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PreviewRaceController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnBeforeTransitionOut() override;
    /// Once the race is loaded the menu's views are stale: they go, a slice a frame.
    void OnTransitionOutComplete() override;

private:
    void Unsubscribe();
    ButtonListeners mButtons;
    /// Weak: the player data may go before this screen does (a log-out, the end of the game).
    Engine::Handle<PlayerData> mSubscribed;
    TrackSyncIcon mSyncIcon;
};

} // namespace Tandor
