/*
 * Holds a prompt on screen until the player gives the input it asks for, then goes back to the
 * screen beneath. The opener sets the action and the text, the view picks the text up before it
 * comes in, and each update polls the local player's control scheme until the input matches. Both
 * settings are cleared once the prompt has gone.
 */
#include "screens/tutorial/HUDActionController.h"

#include "framework/ui/PlayablesController.h"
#include "race/Player.h"
#include "race/hub/RaceComponents.h"
#include "race/input/ControlScheme.h"
#include "race/rules/RaceBehaviour.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"
#include "screens/tutorial/TutorialInput.h"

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

void HUDActionController::OnBeforeTransitionIn() {
    GenericLocalisedTextView* view = TypedView();
    if (!view) return;
    // The id goes in before the view is localised, so that the pass covers this showing's line.
    if (view->Text) view->Text->SetStringId(StringId);
    MenuStrings::LocaliseView(view);
}

HUDActionController::HUDActionController(std::string name)
    : Vantle::UIViewControllerOf<GenericLocalisedTextView>(std::move(name)) {
    // The prompt leaves by a back request once the input is given: without a back transition of
    // its own that request would be dropped and the player held under the prompt for good.
    _backHandler = BackHandlerType::Transition;
}

bool HUDActionController::InputGiven(InputAction action, const ControlScheme* scheme, bool anyPress) {
    // Tested before the scheme, since a prompt without an action needs no car or controls.
    if (action == InputAction::None) return anyPress;
    if (!scheme) return false;
    switch (action) {
    case InputAction::Brake:
        // The slightest pressure is enough. Steering goes by sign: a target angle of -0.1 answers
        // SteerLeft and 0 answers neither side.
        return scheme->Brake > 0;
    case InputAction::Throttle:
        return scheme->Throttle > 0;
    case InputAction::SteerLeft:
        return scheme->TargetSteeringAngle < 0;
    case InputAction::SteerRight:
        return scheme->TargetSteeringAngle > 0;
    case InputAction::Restart:
        return scheme->Restart;
    case InputAction::None:
        break;
    }
    return false;
}

// Goes from the race to the local player's control scheme. If a link is missing, the input counts
// as not given and the prompt stays up.
bool HUDActionController::InputGiven() const {
    if (RequiredInputAction == InputAction::None) return AnyPressThisFrame();
    RaceComponents* race = RaceScreenData::From(Application()).Race;
    Player* player = race ? race->LocalPlayer() : nullptr;
    RaceBehaviour* behaviour = player ? player->Behaviour() : nullptr;
    ControlScheme* scheme = behaviour ? behaviour->ControlScheme.TryGet() : nullptr;
    if (!scheme) return false;
    // The race stands still under the prompt, so nothing else gathers the inputs this frame.
    scheme->MergeInputs(0);
    // The press flag can be false here because the case without an action has already returned.
    return InputGiven(RequiredInputAction, scheme, false);
}

void HUDActionController::OnUpdate() {
    GenericLocalisedTextView* view = TypedView();
    if (!view) return;
    // Input is ignored while the view's clips still play, so the prompt can't vanish before it has
    // fully appeared. A view without clips takes input at once.
    if (Vantle::PlayablesController* clips = view->Playables(); clips && !clips->IsFinished()) return;
    if (InputGiven()) TransitionBack();
}

void HUDActionController::OnTransitionOutComplete() {
    // Without this, a later showing that sets no action would still wait for the previous one's
    // input.
    RequiredInputAction = InputAction::None;
    StringId.clear();
}

void HUDActionController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // The back transition is declared because it is the prompt's way out.
    DeclareScreen(*this, needs, {&_backTransition});
}

void HUDActionController::Describe(Engine::FieldTable<HUDActionController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<GenericLocalisedTextView>>();
}

} // namespace Tandor
