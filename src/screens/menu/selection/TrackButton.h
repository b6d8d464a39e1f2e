/// A track's button in a tier's track list: name, picture, medal or rating slot, and its unlock
/// cost while it is locked. A tap reports the track whether it is locked or not.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "gamedata/Globals.h"

#include <string>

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
class SkillRatingWidget;

class TrackButton : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* UnavailableAnimationName = "State_Unavailable";
    static constexpr const char* AvailableAnimationName = "State_Available";
    static constexpr const char* PurchasingAnimationName = "Transition_Purchasing";
    static constexpr const char* UnlockedAnimationName = "State_Unlocked";

    Engine::Event<std::string> OnClick;
    std::string Id; ///< The track id.
    Engine::Handle<PlayablesButton> _button;
    Engine::Handle<LocalisedText> _trackName;
    Engine::Handle<Engine::UIImage> _trackImage;
    Engine::Handle<LocalisedText> _unlockCurrencyCost; ///< Parameter 0.
    Engine::Handle<SkillRatingWidget> _skillRatingWidget;
    Engine::Handle<Vantle::PlayablesController> _lockStatePlayablesController;
    bool mIsLocked = false;

    /// `trackName` is already a display text. A track that was locked and no longer is plays its
    /// purchase, unless this is the list's first set-up.
    void Setup(const std::string& id, const std::string& trackName, Engine::UISprite* trackImage, Medal medal,
               const std::string& buttonState, int trackSkillRating, bool showSkillRating,
               int unlockCurrencyCost, bool isLocked, bool hasRequiredCurrency, bool initialSetup);
    void ToggleSkillRating(bool showSkillRating);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<TrackButton>& fields);

protected:
    void Awake() override;
};

} // namespace Tandor
