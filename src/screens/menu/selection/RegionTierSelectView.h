/// The tier selection screen's view: up to four tier buttons, the medal or rating toggle, and the
/// place where a tier's track list unfolds (one unfold clip per button position).
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace Vantle {
class IApplication;
class PlayablesController;
} // namespace Vantle

namespace Tandor {

class AnimatedToggle;
class RegionTierButton;

class RegionTierSelectView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr std::array<const char*, 4> Animations{"Select-1", "Select-2", "Select-3", "Select-4"};

    Engine::Event<std::string> OnTierSelected;
    Engine::Event<bool> OnSkillRatingToggled;
    Engine::Handle<Engine::Transform> TrackSelectParent;
    /// Unfolds a tier's track list and, resumed, folds it up again.
    Engine::Handle<Vantle::PlayablesController> TrackSelectPlayable;
    Engine::Handle<AnimatedToggle> _skillRatingToggle;
    std::vector<RegionTierButton*> mTierButtons; ///< In hierarchy order, found at creation.
    int mSelectedIndex = -1;

    /// The button at `tierData.Index`; a tier whose index has no button is logged and skipped.
    void Setup(Vantle::IApplication* application, const TitleData::Tier& tierData,
               const PlayerData::TierResult& tierResults, bool showSkillRating, bool isLocked,
               bool seenUnlock);
    void ResetView();
    /// Ends the tier unlockings under way; the screen is going.
    void StopAnimations();
    void SetSelected(const std::string& tierId);
    /// Marks the button of the tier whose track list is open; an empty id marks none.
    void ShowOpenTier(const std::string& tierId);
    /// Plays the unfold clip of the selected position; false when there is none.
    bool OnExpand();
    void OnContract();
    void ToggleSkillRating(bool toggled);
    RegionTierButton* FindButton(const std::string& tierId) const;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RegionTierSelectView>& fields);

protected:
    void OnCreated() override;

private:
    void OnTierButtonClicked(const std::string& tierId);
    std::vector<std::pair<RegionTierButton*, Engine::Event<std::string>::ListenerId>> mClickLinks;
    Engine::Event<bool>::ListenerId mToggleLink = 0;
};

} // namespace Tandor
