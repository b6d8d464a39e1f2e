/// The medals page of a driver's profile: one widget per region, one row of medal or rating
/// slots per tier, and a toggle between medals and ratings that is not remembered.
#pragma once
#include "engine/core/OrderedMap.h"
#include "engine/scene/Event.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIView.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/LeaderboardResult.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
class Transform;
class UISprite;
} // namespace Engine

namespace Tandor {

class AnimatedToggle;
class LocalisedText;
class RegionRatingWidget;
class TitleData;

// Holds no driver data: it spreads what the controller hands it over the widgets, and remembers
// just the medal or rating choice and the region widgets made so far.
class PlayerMedalsView : public Vantle::UIView {
public:
    // Carries true when ratings are to be shown, false for medals.
    Engine::Event<bool> OnSkillRatingToggled;
    Engine::Handle<AnimatedToggle> _skillRatingToggle;
    Engine::Handle<Engine::Transform> _contentParent;
    Engine::Handle<Engine::SceneObject> _contentPrefab; ///< One region widget, copied on demand.
    Engine::Handle<LocalisedText> _driverName, _driverLevel;
    // Plain pointers to components on the copies under `_contentParent`; clearing the vector would
    // destroy none of them.
    std::vector<RegionRatingWidget*> mChildren; ///< By region index.

    void Setup(const std::string& driverName, int driverLevel, bool showSkillRating);
    void SetupRegion(int regionIndex, Engine::UISprite* regionHeaderImage);
    void SetupTier(int regionIndex, int tierIndex, const std::vector<Medal>& medals,
                   const std::vector<int>& skillRatings, int requiredDriverLevel);
    void ToggleSkillRating(bool showSkillRating, bool snapToggle);
    bool ShowingSkillRating() const { return mShowSkillRating; }

    static void Describe(Engine::FieldTable<PlayerMedalsView>& fields);

protected:
    void OnCreated() override;

private:
    // Makes missing widgets as a side effect, so asking for an index is enough to have it.
    RegionRatingWidget* Region(int regionIndex);
    // The view's copy of the controller's flag, read each time a row is set up.
    bool mShowSkillRating = false;
};

class PlayerMedalsController : public Vantle::UIViewControllerOf<PlayerMedalsView>,
                               public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<PlayerMedalsView>::UIViewControllerOf;

    // PlayerProfileController sets this before it loads the page's view; without a value the local
    // player is shown.
    std::optional<LeaderboardResult> LeaderboardResult_;
    // Starts with medals. The transition methods do not reset it, so the same controller object
    // comes back with the last choice.
    bool mShowSkillRating = false;

    void DisplayLocalPlayer();
    void DisplayLeaderboardPlayer(const LeaderboardResult& result);
    void AddReigons(const TitleData& titleData,
                    const Engine::OrderedMap<std::string, PlayerData::TierResult>& tierResults);
    void SetSkillRatingToggled(bool toggled);
    void OnSkillRatingToggled(bool toggled);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override { needs.Screen(Name); }
    // Adds no fields of its own, as the row and the flag are filled in by code at run time.
    static void Describe(Engine::FieldTable<PlayerMedalsController>& fields) {
        fields.Base<Vantle::UIViewControllerOf<PlayerMedalsView>>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    // Given out by the view's event in OnTransitionInComplete and needed to remove that same
    // listener.
    Engine::Event<bool>::ListenerId mToggleLink = 0;
};

} // namespace Tandor
