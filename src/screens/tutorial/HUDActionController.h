/// A prompt over the race that waits for one driving input (or any touch) and then goes back to
/// whoever opened it. The opener sets the input and the text for one showing.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"

#include <string>

namespace Tandor {

class ControlScheme;

class HUDActionController : public Vantle::UIViewControllerOf<GenericLocalisedTextView>,
                            public Vantle::IContentNeeds {
public:
    enum class InputAction { None = 0, Brake = 1, Throttle = 2, SteerLeft = 3, SteerRight = 4, Restart = 5 };

    using Vantle::UIViewControllerOf<GenericLocalisedTextView>::UIViewControllerOf;

    InputAction RequiredInputAction = InputAction::None;
    std::string StringId;

    /// Whether `scheme` gives the action now; a driving action never counts without a scheme.
    static bool InputGiven(InputAction action, const ControlScheme* scheme, bool anyPress);

    /// The tutorial races open it; it asks nothing of content beyond its view's text.
    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override { (void)needs; }
    static void Describe(Engine::FieldTable<HUDActionController>& fields) {
        fields.Base<Vantle::UIViewControllerOf<GenericLocalisedTextView>>();
    }

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;
    void OnTransitionOutComplete() override;
};

void DescribeEnum(Engine::EnumTable<HUDActionController::InputAction>& values);

class HUDActionTransition : public Vantle::UITransitionToProperties<HUDActionController> {
public:
    static void Describe(Engine::FieldTable<HUDActionTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<HUDActionController>>();
    }
};

} // namespace Tandor
