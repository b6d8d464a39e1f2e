/// The leaderboard screen: up to fifty drivers ranked by experience, worldwide or among friends,
/// from the top or around the player. A row's profile button opens that driver's profile.
#pragma once
#include "engine/scene/Event.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/title/LeaderboardResult.h"
#include "screens/menu/account/FacebookLinkController.h"
#include "screens/menu/leaderboard/LeaderboardView.h"
#include "screens/widgets/IRecyclingScrollRectDataProvider.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantle::PlayFab {
struct PlayerLeaderboardEntry;
}

namespace Tandor {

class LeaderboardController : public Vantle::UIViewControllerOf<LeaderboardView>,
                              public IRecyclingScrollRectDataProvider,
                              public Vantle::IContentNeeds {
public:
    static constexpr const char* StatisticName = "XP";

    explicit LeaderboardController(std::string name = {});
    ~LeaderboardController() override;

    /// Added as a child when friends are asked for without a linked account; may be unset. A
    /// link made on it fetches the friends list at once.
    Engine::Handle<FacebookLinkController> _facebookController;
    int _maximumResults = 50;
    std::optional<std::vector<LeaderboardResult>> mResults;
    std::string mBenchmarkId;
    bool mAwaitingResults = false;
    bool mShowingFriends = false;
    bool mFacebookConnected = false;

    bool ShowingTopFifty() const;
    int CellCount() const override { return mResults ? int(mResults->size()) : 0; }
    void CellChanged(Engine::RectTransform& cellTransform, int cellIndex) override;

    void FetchLeaderboard();
    /// `rows` null when the request failed. `showingFriends` and `top` say which list was asked.
    void OnLeaderboardFetchComplete(const std::vector<Vantle::PlayFab::PlayerLeaderboardEntry>* rows,
                                    bool showingFriends, bool top);
    void OnShowPlayerProfile(int cellIndex);
    void OnCellExpandChanged(int cellIndex, bool isExpanded);
    void OnFriendsButtonPressed();
    void OnWorldButtonPressed();
    void OnViewToggled(bool toggleValue);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LeaderboardController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    void Unlink();
    bool InTree() const { return State() != ViewState::Orphaned; }

    struct Links {
        Engine::Event<int>::ListenerId Profile = 0;
        Engine::Event<int, bool>::ListenerId Expand = 0;
        Engine::Event<bool>::ListenerId Toggle = 0;
        Engine::Event<>::ListenerId Friends = 0, World = 0;
    } mLinks;
    bool mRefetch = false; ///< The list asked for changed while a fetch was out.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
