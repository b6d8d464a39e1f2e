/// Runs the hub: fills it before it shows, looks the player's rank up on the experience
/// leaderboard each visit, and hands its race and leaderboard buttons to whoever the menu root
/// set as their handlers. The back key asks to quit.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/hub/HubView.h"
#include "screens/widgets/IRecyclingScrollRectDataProvider.h"

#include <functional>
#include <memory>

namespace Tandor {

class PlayerData;

class HubController : public Vantle::UIViewControllerOf<HubView>,
                      public Vantle::IDatabaseSubscriber,
                      public IRecyclingScrollRectDataProvider,
                      public Vantle::IContentNeeds {
public:
    explicit HubController(std::string name = {});
    ~HubController() override;

    Vantle::UITransitionProperties _quitTransition;
    /// The driver-level help: the info button opens it, and the first visit does by itself.
    Vantle::UITransitionProperties _driverPointsTutorialTransition;

    /// Set by the menu root; null while nobody handles the button.
    std::function<void()> RaceButtonHandler, LeaderboardButtonHandler;

    /// The ranks of the rank task; -1 until known.
    struct Ranks {
        int Player = -1, Benchmark = -1;
    };
    /// The player's rank and the maximum, or nothing when either rank is not above 0.
    static std::optional<std::pair<int, int>> RankAndMaximum(const Ranks& ranks);

    /// The number of level cells of the strip: the title data's highest displayed level.
    int CellCount() const override { return mCellCount; }
    void CellChanged(Engine::RectTransform& cellTransform, int cellIndex) override;

    void OnDatabaseRefresh(Vantle::Database& database) override;
    void OnInfoButtonPressed() {
        if (_driverPointsTutorialTransition.ToController) Transition(_driverPointsTutorialTransition);
    }
    void RefreshButtonStates();
    void OnRaceButtonPressed() {
        if (RaceButtonHandler) RaceButtonHandler();
    }
    void OnLeaderboardButtonPressed() {
        if (LeaderboardButtonHandler) LeaderboardButtonHandler();
    }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_quitTransition, &_driverPointsTutorialTransition});
    }

    static void Describe(Engine::FieldTable<HubController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void HandleTransitionBack() override;

private:
    void Fill();
    void StartRankTask();

    ButtonListeners mButtons;
    int mCellCount = 0;
    /// A handle: the player data may go before this screen does, as when the game shuts down.
    Engine::Handle<PlayerData> mSubscribed;
    /// Replaced on every visit; an answer of an older visit finds its own flag cleared.
    std::shared_ptr<bool> mVisit = std::make_shared<bool>(false);
};

} // namespace Tandor
