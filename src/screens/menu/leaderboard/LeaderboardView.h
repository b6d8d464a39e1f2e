/// The leaderboard screen's view: the world and friends buttons, the top / around-me toggle, the
/// recycling list of rows, and the loading, error and link-your-account states.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"

namespace Engine {
class RectTransform;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class AnimatedToggle;
class LeaderboardResult;
class PlayablesButton;
class RecyclingScrollRect;

class LeaderboardView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* ErrorStateAnimation = "State_Error";
    static constexpr const char* LoadingStateAnimation = "State_Loading";
    static constexpr const char* DefaultStateAnimation = "State_Default";
    static constexpr const char* FacebookStateAnimation = "State_FacebookConnect";
    static constexpr const char* LoadingTransitionAnimation = "Transition_LoadingToDefault";
    static constexpr const char* FacebookConnectedState = "State_Connected";
    static constexpr const char* FacebookDisconnectedState = "State_Disconnected";
    static constexpr const char* ButtonStateActive = "Active";
    static constexpr const char* ButtonStateDefault = "Default";

    Engine::Event<int> OnShowProfile;
    Engine::Event<int, bool> OnCellExpandChanged;
    Engine::Handle<RecyclingScrollRect> ScrollRect;
    Engine::Handle<PlayablesButton> FriendsButton, WorldButton;
    Engine::Handle<AnimatedToggle> DisplayToggle; ///< On: the top of the board.
    Engine::Handle<Vantle::PlayablesController> _primaryWindowPlayable;
    Engine::Handle<Vantle::PlayablesController> _facebookConnnectStatusPlayable;
    float _scrollSpeed = 5;
    Engine::TaskHandle mScrollToTargetRoutine;
    bool mIsLoading = false;
    int mHighlightRank = 0;

    void ShowLoading(bool facebookConnected, bool showingFriends);
    void ShowFacebookConnect(bool facebookConnected, bool showingFriends);
    void ShowError(bool facebookConnected, bool showingFriends);
    /// `scrollToIndex` −1 for no scroll; otherwise that row is scrolled into view once bound.
    void ShowResults(bool facebookConnected, bool showingFriends, int highlightRank, int scrollToIndex,
                     int rowCount);
    void RefreshCell(Engine::RectTransform& cellTransform, int cellIndex, LeaderboardResult& result);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LeaderboardView>& fields);

protected:
    void OnCreated() override;
    void OnLoadComplete() override;

private:
    void ShowCommon(bool facebookConnected, bool showingFriends);
    void Play(const char* clip);
    /// Brings a row wholly into view, centred where the list allows.
    Engine::Task ScrollToRow(int row);
};

} // namespace Tandor
