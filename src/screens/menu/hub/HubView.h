/// The hub, first screen of the menu: the driver's points and level, the points to the next level,
/// the rank on the experience leaderboard with the rating it earns, and the ways to race and to
/// the leaderboards.
#pragma once
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

class HubView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<PlayablesButton> InfoButton, RaceButton, LeaderboardButton;
    Engine::Handle<LocalisedText> _pointsText, _pointsToNextLevelText, _levelText, _rankPercentageText,
        _rankText;
    Engine::Handle<Engine::Slider> _progressBar; ///< The fill towards the next level, 0 to 1.

    std::string DefaultState = "Default";
    std::string LockState = "Locked";
    std::string RatingStringId = "NUMBER_X";
    std::string RankXYStringId = "NUMBER_RANK_X_Y";
    std::string NAStringId = "NOT_AVAILABLE_SHORT";

    float CurrentLevelFill = 1; ///< 0 to 1 of the current level.

    /// `pointsToNextLevel` and `xpPerLevel` in points.
    void Setup(int points, int pointsToNextLevel, int xpPerLevel, int level);
    void ShowRank(float rating, int rank, int maximumRank);
    void ShowNoRank();

    static void Describe(Engine::FieldTable<HubView>& fields);
};

} // namespace Tandor
