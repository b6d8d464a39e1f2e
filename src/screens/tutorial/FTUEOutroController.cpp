/*
 * Waits for a press, opens the closing dialogue, and treats the return of focus as the dialogue's
 * end. OnContinue then records the introduction as completed, queues the save and moves to the
 * main menu.
 */
#include "screens/tutorial/FTUEOutroController.h"

#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/tutorial/TutorialInput.h"

namespace Tandor {

void FTUEOutroController::OnBeforeTransitionIn() {
    MenuStrings::LocaliseView(View());
}

void FTUEOutroController::OnUpdate() {
    Vantle::UIView* view = View();
    // Presses made before the view is interactable are ignored.
    if (view && view->Interactable() && AnyPressThisFrame()) Transition(_changeNameDialogueTransition);
}

// The tag is not checked: any return of focus finishes the tutorial.
void FTUEOutroController::OnFocusRegained(const std::string&) {
    OnContinue();
}

// The tutorial is marked complete before the write is queued, so the save has the new state to
// send. Missing player data or resolver skips its step, but the menu transition still runs.
void FTUEOutroController::OnContinue() {
    MenuData data = MenuData::Find(Application());
    if (data.Player) data.Player->CompleteTutorial(PlayerData::Tutorials::FTUE_Introduction);
    // Written in the background: the menu does not wait for the server.
    if (data.Resolver) data.Resolver->QueueSilentPlayerDataWrite({Globals::PlayerDataKey_Tutorial});
    Transition(_mainMenuTransition);
}

void FTUEOutroController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(*this, needs, {&_changeNameDialogueTransition, &_mainMenuTransition});
}

void FTUEOutroController::Describe(Engine::FieldTable<FTUEOutroController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIView>>();
    fields.Add("_changeNameDialogueTransition", &FTUEOutroController::_changeNameDialogueTransition);
    fields.Add("_mainMenuTransition", &FTUEOutroController::_mainMenuTransition);
}

} // namespace Tandor
