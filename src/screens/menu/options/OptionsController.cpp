#include "screens/menu/options/OptionsController.h"

#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

OptionsController::OptionsController(std::string name)
    : Vantle::TabViewBaseController<OptionsTabView>(std::move(name)) {
    _backHandler = BackHandlerType::Transition;
}

void OptionsController::OnClosePressed() {
    Transition(_backTransition);
}

void OptionsController::OnBeforeTransitionIn() {
    Vantle::TabViewBaseController<OptionsTabView>::OnBeforeTransitionIn();
    MenuStrings::LocaliseView(View());
}

void OptionsController::OnTransitionInComplete() {
    Vantle::TabViewBaseController<OptionsTabView>::OnTransitionInComplete();
    if (OptionsTabView* view = TypedView()) mButtons.Listen(view->CloseButton, [this] { OnClosePressed(); });
}

void OptionsController::OnBeforeTransitionOut() {
    Vantle::TabViewBaseController<OptionsTabView>::OnBeforeTransitionOut();
    mButtons.Clear();
}

void OptionsController::Describe(Engine::FieldTable<OptionsController>& fields) {
    fields.Base<Vantle::TabViewBaseController<OptionsTabView>>();
}

} // namespace Tandor
