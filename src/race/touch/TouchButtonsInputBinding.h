/// The five driving buttons of the race screen as one input binding of the car's control scheme:
/// steer left and right, brake, accelerator and restart. Four of them are placed by the player's
/// touch layout; the restart button stays where the view puts it.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/input/IInputBinding.h"
#include "race/touch/UserTouchInputControlScheme.h"

#include <functional>

namespace Engine {
class RectTransform;
}

namespace Tandor {

class TouchButton;

class TouchButtonsInputBinding : public Engine::Component, public IInputBinding {
public:
    bool _autoAccelerate = true;
    Engine::Handle<TouchButton> _restartButton;
    Engine::Handle<TouchButton> _brakeButton;
    Engine::Handle<TouchButton> _acceleratorButton;
    Engine::Handle<TouchButton> _steerLeftButton;
    Engine::Handle<TouchButton> _steerRightButton;
    Engine::Handle<Engine::RectTransform> _brakeButtonContainer;
    Engine::Handle<Engine::RectTransform> _acceleratorButtonContainer;
    Engine::Handle<Engine::RectTransform> _steerLeftButtonContainer;
    Engine::Handle<Engine::RectTransform> _steerRightButtonContainer;

    bool AutoAccelerate() const override { return _autoAccelerate; }
    /// Left wins when both are held.
    float Steering() const override;
    float Throttle() const override;
    float Brake() const override;
    bool Restart() const override;

    void SetFromPreset(const UserTouchInputControlScheme& layout);
    void SetRestartInteractable(bool interactable);
    void SetDisabled(bool disabled, bool showReminder);
    /// Puts each flagged button into attention; never clears it.
    void SetAttentionState(bool accelerator, bool brake, bool left, bool right, bool restart);
    void StopAttentionState();
    /// The session has run out: the restart button asks to be pressed.
    void SetExpiredState();

    /// Places a container as a layout rectangle says: lower-left corner relative to the centre of
    /// its parent.
    static void ApplyRect(Engine::RectTransform& container, const UserTouchInputControlScheme::Rect& rect);

    static void Describe(Engine::FieldTable<TouchButtonsInputBinding>& fields);

protected:
    void Start() override;

private:
    /// Runs f on each of the five buttons that is set, active and enabled.
    void ForEachLive(const std::function<void(TouchButton&)>& f) const;
    static bool Live(const Engine::Handle<TouchButton>& button);
    static bool Held(const Engine::Handle<TouchButton>& button);
};

} // namespace Tandor
