/// Fills the info bar from the player's data, counts its numbers up after each refresh, and turns
/// its buttons into requests to whichever root it sits under.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/hub/PlayerInfoBarView.h"
#include "screens/menu/root/MenuEvents.h"

namespace Tandor {

class MenuState;
class PlayerData;
class TitleData;

class PlayerInfoBarController : public Vantle::UIViewControllerOf<PlayerInfoBarView>,
                                public Vantle::IDatabaseSubscriber,
                                public Ghosts::IGhostFileServiceSubscriber,
                                public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<PlayerInfoBarView>::UIViewControllerOf;
    ~PlayerInfoBarController() override;

    /// What the bar shows, worked out from the data; public for the tests.
    struct Values {
        int Premium = 0, Track = 0, Tickets = 0, TicketsMax = 0;
        int Level = 1;
        float Progress = 0; ///< 0 to 1 towards the next level.
        bool MissionNew = false, MissionClaimable = false;
        int VIPLevel = 0;
    };
    static Values Compute(const PlayerData& player, const TitleData& title, const MenuState* menu);

    void OnDatabaseRefresh(Vantle::Database& database) override;
    void OnSyncStatusChanged(Ghosts::GhostFileService& ghostFileService) override;
    void SetButtonState(bool backButton);

    // The buttons: each posts its request to the root above.
    void OnBackButtonPressed() { Post(PlayerInfoBarEvent::Event::Back); }
    void OnProfileButtonPressed() { Post(PlayerInfoBarEvent::Event::Profile); }
    void OnOptionsButtonPressed() { Post(PlayerInfoBarEvent::Event::Options); }
    void OnStoreButtonPressed() { Post(PlayerInfoBarEvent::Event::Store); }
    void OnHomeButtonPressed() { Post(PlayerInfoBarEvent::Event::Home); }
    void OnDailyMissionsButtonPressed() { Post(PlayerInfoBarEvent::Event::Missions); }
    void OnTicketsCurrencyButtonPressed() { Post(PlayerInfoBarEvent::Event::Tickets); }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override { DeclareScreen(*this, needs, {}); }

    static void Describe(Engine::FieldTable<PlayerInfoBarController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    void Fill(bool snap);
    void RefreshSyncWidget();
    void Post(PlayerInfoBarEvent::Event event);

    ButtonListeners mButtons;
    /// A handle: the player data may go before this screen does, as when the game shuts down.
    Engine::Handle<PlayerData> mSubscribed;
    Engine::Handle<Ghosts::GhostFileService> mGhostFileService;
    Engine::Event<>::ListenerId mSyncListener = 0;
};

} // namespace Tandor
