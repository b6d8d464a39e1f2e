/// A driver's profile: the details page and the medals page, which swap with one clip. The menu
/// root sets the leaderboard row shown; none is the player's own profile.
#pragma once
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/title/LeaderboardResult.h"
#include "screens/menu/profile/PlayerDetailsController.h"

#include <optional>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class PlayerMedalsController;

class PlayerProfileView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    /// Its first part turns to the medals page and holds; the rest turns back.
    static constexpr const char* PlayerMedalSwapAnimation = "PlayerMedalSwap";
    Engine::Handle<Vantle::PlayablesController> _viewPlayablesController;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PlayerProfileView>& fields);
};

class PlayerProfileController : public Vantle::UIViewControllerOf<PlayerProfileView>,
                                public Vantle::IContentNeeds {
public:
    explicit PlayerProfileController(std::string name = {});

    std::optional<Tandor::LeaderboardResult> LeaderboardResult;
    Engine::Handle<PlayerDetailsController> _playerDetailsController;
    Engine::Handle<PlayerMedalsController> _playerMedalsController;
    Vantle::UITransitionProperties _quitTransition;
    bool mShowingDetails = true;

    void SwapView();
    void OnShowMedalsViewEvent(const PlayerDetailsController::ShowMedalsEvent& event);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PlayerProfileController>& fields);

protected:
    void OnFirstTimeAddedToHeirarchy() override;
    void AddSubControllers(IUISubControllerHeirarchyModifier& heirarchy) override;
    void HandleTransitionBack() override;
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;

private:
    /// Only the page shown takes taps: the other one is shrunk away but still covers the screen.
    void ApplyPageInput();
};

} // namespace Tandor
