/// The top of a loaded race's screens: the info bar over the pre-race screen (the track card over
/// the live track), the menu screens the info bar opens inside the race scene, and the race entry
/// behind the race buttons.
#pragma once

#include "engine/scene/Handle.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "screens/race/ButtonListeners.h"
#include "screens/race/EnterRaceController.h"
#include "screens/race/PreviewRaceView.h"
#include "screens/race/RaceRootEvents.h"
#include "screens/race/TrackSyncIcon.h"

namespace Tandor {

class RaceComponents;

/// The track card in its pre-race form: the race buttons start an entry through the race root.
class PreRaceController : public Vantle::UIViewControllerOf<PreviewRaceView>,
                          public Vantle::IDatabaseSubscriber,
                          public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<PreviewRaceView>::UIViewControllerOf;
    ~PreRaceController() override;

    /// The ticket help; the first race waits for it to be read.
    Vantle::UITransitionProperties _ticketTutorialTransition;
    Tandor::RaceComponents* RaceComponents = nullptr;

    bool AttemptingAutoStart() const { return mAttemptAutoStart; }
    void OnDatabaseRefresh(Vantle::Database& database) override;
    void ShowHelp();
    void SendStartRace();
    void RaceTrackGhost();
    void RaceTrackLegendGhost();
    /// The sync icon was pressed: the race root opens the options on the ghost-sync tab.
    void OnShowDataSyncWidget();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PreRaceController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void OnBeforeTransitionOut() override;
    void HandleTransitionBack() override { PostEvent(QuitRaceEvent{}); }

private:
    void Unsubscribe();
    ButtonListeners mButtons;
    /// Weak: the player data may go before this screen does (a log-out, the end of the game).
    Engine::Handle<PlayerData> mSubscribed;
    TrackSyncIcon mSyncIcon;
    bool mAttemptAutoStart = false;
};

class RaceRootController : public EnterRaceController<Vantle::UIView> {
public:
    enum class ChildIndex { ProfileBar = 0, PreRace = 1 };

    using EnterRaceController<Vantle::UIView>::EnterRaceController;

    Engine::Handle<Vantle::UIViewController> _infoBarController;
    Engine::Handle<Vantle::UIViewController> _dailyMissionsController;
    Engine::Handle<Vantle::UIViewController> _optionsController;
    Engine::Handle<PreRaceController> _preRaceController;
    Engine::Handle<Vantle::UIViewController> _storeController;
    Engine::Handle<Vantle::UIViewController> _playerProfileController;
    Engine::Handle<Vantle::UIViewController> _purchaseTicketsController;
    Vantle::UITransitionProperties _quitTransition;
    Vantle::UITransitionProperties _raceTransition;

    /// The one way a screen opens over the pre-race screen: at most one stands above it.
    void PushOrReplaceChild(Vantle::UIViewController* target);
    void OnStartRace(const StartRaceEvent& event);
    void OnInfoBarEvent(const PlayerInfoBarEvent& event);
    /// The options over the pre-race card, on the ghost-sync tab when forced or needed.
    void OpenOptions(bool forceSyncTab);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RaceRootController>& fields);

protected:
    void AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) override;
    void OnFirstTimeAddedToHeirarchy() override;
    void TransitionToRace() override;
    void OnPurchaseTickets() override;

private:
    Vantle::UIControllerStack* PreRaceStack() const;
};

} // namespace Tandor
