/// A two-state switch that plays the clip of its new state on each tap and reports that state.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"

#include <string>

namespace Engine {
class Button;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class AnimatedToggle : public Engine::Component, public Vantle::IContentNeeds {
public:
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    std::string _state1 = "State_On";  ///< Clip of the on state.
    std::string _state2 = "State_Off"; ///< Clip of the off state.
    Engine::Event<bool> OnToggled;

    bool Toggled() const { return mToggled; }
    /// No animation and no event: the clip of the state shows its end pose.
    void SetInitialState(bool toggled);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<AnimatedToggle>& fields);

protected:
    void Start() override;

private:
    void OnClicked();

    bool mToggled = false;
};

} // namespace Tandor
