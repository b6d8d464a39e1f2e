/// A prompt over the race that waits for one driving input (or any press) and then returns to the
/// screen that opened it: the tutorial's "now brake" moments.
#pragma once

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

    explicit HUDActionController(std::string name = {});

    /// Both set by the opener for one showing.
    InputAction RequiredInputAction = InputAction::None;
    std::string StringId;

    /// Whether the input asked for is given this frame.
    bool InputGiven() const;
    /// Whether `scheme`'s inputs answer `action`; with no action asked, any press does.
    static bool InputGiven(InputAction action, const ControlScheme* scheme, bool anyPress);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<HUDActionController>& fields);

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
