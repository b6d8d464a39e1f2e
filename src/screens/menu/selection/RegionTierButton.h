/// A tier's button on the tier selection screen: icon, background, name, its track slots and a
/// lock by driver level. A tier that has just opened plays its unlocking once, after the screen's
/// own entry.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "gamedata/Globals.h"

#include <string>
#include <vector>

namespace Engine {
class UIImage;
class UISprite;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;
class PlayablesButton;
class TierRatingWidget;

class RegionTierButton : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* DefaultButtonState = "Default";
    static constexpr const char* LockedButtonState = "Locked";
    static constexpr const char* DisplayMedalsAnimationState = "State_Medal";
    static constexpr const char* DisplaySkillRatingAnimationState = "State_Skill";
    static constexpr const char* TierUnlockAnimationName = "Transition_Unlocking";

    std::string Id;                     ///< The tier id.
    float _unlockAnimationDelay = 0.5f; ///< Seconds of real time around the unlocking.
    Engine::Handle<PlayablesButton> _button;
    Engine::Handle<Engine::UIImage> _tierIconImage, _tierBackgroundImage;
    Engine::Handle<LocalisedText> _tierName;
    Engine::Handle<Vantle::PlayablesController> _tierDisplayTypePlayableController;
    Engine::Handle<TierRatingWidget> _tierRating;
    Engine::Handle<Engine::UIImage> _openMark; ///< Shown while this tier's track list is open.
    Engine::TaskHandle mActiveUnlock;
    Engine::Event<std::string> OnClick;
    Engine::Event<std::string> OnUnlocked; ///< Kept for listeners; nothing raises it.
    bool mIsLocked = false;

    void Setup(const std::string& id, const std::vector<Medal>& medals, const std::vector<int>& skillRatings,
               const std::string& tierNameStringId, int requiredDriverLevel, Engine::UISprite* tierIconImage,
               Engine::UISprite* tierBackgroundImage, bool showSkillRating);
    void SetLockState();
    /// With animation the button stays locked and deaf until its unlocking has played, after
    /// `waitForController` (may be null) has finished.
    void SetUnlockedState(Vantle::PlayablesController* waitForController, bool showAnimation);
    /// Ends an unlocking under way, as when the screen goes: the tier is open, and the next set-up
    /// shows it so.
    void StopUnlock();
    void ToggleSkillRating(bool show);
    void ShowOpen(bool open);
    bool ShownOpen() const;
    bool Unlocking() const { return mActiveUnlock.IsRunning(); }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RegionTierButton>& fields);

protected:
    void Awake() override;

private:
    Engine::Task UnlockRoutine(Engine::Handle<Vantle::PlayablesController> waitFor);
    void ApplyUnlocked();
    /// The clip players of the button and of its rating are on: a hidden view has them off.
    bool CanPlay() const;
};

} // namespace Tandor
