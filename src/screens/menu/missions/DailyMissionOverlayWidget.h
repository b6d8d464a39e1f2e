/// One mission's line on the in-race mission overlay: its picture, short text and progress.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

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

// Keeps no mission values of its own: Setup sends them straight to the picture, texts and clip, so
// changed progress needs another Setup.
class DailyMissionOverlayWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* TransitionInAnimation = "Transition_In";
    static constexpr const char* TransitionOutAnimation = "Transition_Out";
    // This look, the new one and the complete one go to _contentStateController; the in, out and
    // disabled clips go to _playablesController.
    static constexpr const char* DefaultAnimationState = "State_Default";
    static constexpr const char* NewAnimationState = "State_New";
    static constexpr const char* DisabledAnimationState = "State_Disabled";
    static constexpr const char* CompleteAnimationState = "State_Complete";

    // Both controllers are tested before use, so one left unassigned just means its clips are not
    // played.
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<Vantle::PlayablesController> _contentStateController;
    Engine::Handle<Engine::UIImage> _image;
    Engine::Handle<LocalisedText> _titleText, _progressionText;

    /// `missionShortString` is a ready text.
    void Setup(const std::string& missionShortString, Engine::UISprite* image, int currentValue,
               int targetValue);
    // Changes the look alone. Call it after Setup, which supplies the picture and texts but also
    // plays a look of its own.
    void SetupAsNew();
    void Show();
    void Hide();
    void Disable();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<DailyMissionOverlayWidget>& fields);
};

} // namespace Tandor
