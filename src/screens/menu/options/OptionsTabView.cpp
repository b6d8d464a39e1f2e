#include "screens/menu/options/OptionsTabView.h"

#include "engine/scene/SceneObject.h"

namespace Tandor {

void OptionsTabView::SetTabSelected(int index) {
    // The tab buttons are collected in tab order, so a position is a tab index.
    for (size_t i = 0; i < _tabButton.size(); ++i) {
        if (!_tabButton[i]) continue;
        if (auto* button = _tabButton[i]->GetSceneObject().GetComponent<PlayablesButton>())
            button->SetActiveState(int(i) == index ? ActiveButtonState : DefaultButtonState);
    }
}

void OptionsTabView::Describe(Engine::FieldTable<OptionsTabView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_tabButton", &OptionsTabView::_tabButton);
    fields.Add("CloseButton", &OptionsTabView::CloseButton);
    fields.Add("DefaultButtonState", &OptionsTabView::DefaultButtonState);
    fields.Add("ActiveButtonState", &OptionsTabView::ActiveButtonState);
}

} // namespace Tandor
