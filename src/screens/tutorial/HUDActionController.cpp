#include "screens/tutorial/HUDActionController.h"

#include "framework/application/IApplication.h"
#include "framework/ui/PlayablesController.h"
#include "race/Player.h"
#include "race/hub/RaceComponents.h"
#include "race/input/ControlScheme.h"
#include "race/rules/RaceBehaviour.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/tutorial/TutorialInput.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

void DescribeEnum(Engine::EnumTable<HUDActionController::InputAction>& values) {
    using A = HUDActionController::InputAction;
    values.Add("None", A::None);
    values.Add("Brake", A::Brake);
    values.Add("Throttle", A::Throttle);
    values.Add("SteerLeft", A::SteerLeft);
    values.Add("SteerRight", A::SteerRight);
    values.Add("Restart", A::Restart);
}

bool HUDActionController::InputGiven(InputAction action, const ControlScheme* scheme, bool anyPress) {
    if (action == InputAction::None) return anyPress;
    if (!scheme) return false;
    switch (action) {
    case InputAction::Brake:
        return scheme->Brake > 0;
    case InputAction::Throttle:
        return scheme->Throttle > 0;
    case InputAction::SteerLeft:
        return scheme->TargetSteeringAngle < 0;
    case InputAction::SteerRight:
        return scheme->TargetSteeringAngle > 0;
    case InputAction::Restart:
        return scheme->Restart;
    default:
        return false;
    }
}

void HUDActionController::OnBeforeTransitionIn() {
    GenericLocalisedTextView* view = TypedView();
    if (!view) return;
    if (view->Text) view->Text->SetStringId(StringId);
    MenuStrings::LocaliseView(view);
}

void HUDActionController::OnUpdate() {
    GenericLocalisedTextView* view = TypedView();
    if (!view) return;
    if (Vantle::PlayablesController* clips = view->Playables(); clips && !clips->IsFinished()) return;
    const ControlScheme* scheme = nullptr;
    if (Vantle::IApplication* app = Application())
        if (auto* hub = dynamic_cast<RaceComponents*>(app->GetObject("RaceComponents")))
            if (Player* player = hub->LocalPlayer())
                if (RaceBehaviour* behaviour = player->Behaviour())
                    scheme = behaviour->ControlScheme.TryGet();
    if (InputGiven(RequiredInputAction, scheme, AnyPressThisFrame())) TransitionBack();
}

void HUDActionController::OnTransitionOutComplete() {
    RequiredInputAction = InputAction::None;
    StringId.clear();
}

} // namespace Tandor
