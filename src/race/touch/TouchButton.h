/// One on-screen driving button that reads the touch screen itself on every engine tick, so the
/// car sees a press in the same tick the finger lands, whatever the UI's pointer events do. Its
/// looks (idle, pressed, disabled, attention, reminder) are clips of its playables controller.
#pragma once

#include "engine/core/Vector.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

#include <string>

namespace Engine {
class Input;
class RectTransform;
class UIImage;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class TouchButton : public Engine::Component, public Vantle::IContentNeeds {
public:
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<Engine::UIImage> _buttonImage;
    Engine::Handle<Engine::RectTransform> _touchArea;
    Engine::Handle<Engine::RectTransform> _imageContainer;
    Engine::Handle<Engine::RectTransform> _repositionBounds;
    float _idleOpacity = 0.2f;     ///< Image alpha when not pressed, 0..1.
    float _pressedOpacity = 1;     ///< Image alpha when pressed, 0..1.
    float _opacityVelocity = 0.1f; ///< Smoothing time of the alpha, seconds.
    bool _moveToTouchPosition = false;

    std::string IdleAnimation = "State_Idle";
    std::string TouchedAnimation = "State_Pressed";
    std::string DisabledInteractionAnimation = "State_NonInteractive";
    std::string DisabledAnimation = "State_Disabled";
    std::string AttentionAnimation = "State_Attention";
    std::string ReminderAnimation = "Transition_Reminder";

    /// Held this tick.
    bool Pressed() const { return mPressed; }
    bool Interactable() const { return mInteractable; }
    bool Disabled() const { return mDisabled; }

    void SetActive(bool active);
    void SetInteractable(bool interactable);
    void SetDisabled(bool disabled, bool showReminder);
    void SetAttentionState(bool attention);
    void EnableComponent();
    void DisableComponent();
    bool ComponentEnabled() const { return Enabled(); }

    /// One poll against an input state; FixedUpdate runs it on the UI's input.
    void Poll(const Engine::Input& input, float deltaTime);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<TouchButton>& fields);

protected:
    void FixedUpdate() override;

private:
    bool HitTest(const Engine::Input& input);
    void Play(const std::string& clip);
    void PlayResting();

    bool mPressed = false;
    Engine::Vector2 mCurrentTouchPosition; ///< In the touch area's local space, canvas units.
    float mButtonOpacityVelocity = 0;      ///< Smoothing state of the image alpha.
    bool mWasPressed = false;
    bool mInteractable = true;
    bool mDisabled = false;
};

} // namespace Tandor
