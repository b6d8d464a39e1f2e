/// One row of the leaderboard: rank, name, driver level, experience and average skill rating.
/// A tap expands or collapses it; its profile button asks for that driver's profile.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

#include <string>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;
class PlayablesButton;

class LeaderboardEntryWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* DefaultButtonState = "Default";
    static constexpr const char* AltButtonState = "Alt";
    static constexpr const char* PlayerButtonState = "Player";
    static constexpr const char* LeaderButtonState = "Leader";
    static constexpr const char* DefaultAnimationState = "State_Default";
    static constexpr const char* ExpandedAnimationState = "State_Expanded";
    static constexpr const char* ExpandAnimation = "Transition_Expand";
    static constexpr const char* CollapseAnimation = "Transition_Collapse";

    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<PlayablesButton> _button, _profileButton;
    Engine::Handle<LocalisedText> _rankText, _displayNameText, _levelText, _xpText, _skillRatingText;
    Engine::Event<int, bool> OnToggleExpand;
    Engine::Event<int> OnShowProfile;
    int mCellIndex = -1;
    bool mIsExpanded = false;

    /// `displayName` is shown literally: it is what a player typed. `level` is zero-based.
    void Setup(int cellIndex, int rank, const std::string& displayName, int level, int xp, float skillRating,
               int highlightRank, bool startExpanded);
    void ToggleExpanded();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LeaderboardEntryWidget>& fields);

protected:
    void Awake() override;
};

} // namespace Tandor
