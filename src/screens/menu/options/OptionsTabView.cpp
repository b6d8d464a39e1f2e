/*
 * Lights the tab button of the tab on show. OnCreated gathers the animated part of each tab button
 * into a list, and SetTabSelected walks that list to set every button's state.
 */
#include "screens/menu/options/OptionsTabView.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/PlayablesController.h"
#include "screens/race/sync/DataSyncWidget.h"

namespace Tandor {

void OptionsTabView::OnCreated() {
    Vantle::UITabView::OnCreated();
    mPlayablesController = GetComponent<Vantle::PlayablesController>();
    _playableButtons.clear();
    // A missing button, or one without a PlayablesButton, still takes a place in the list.
    // Skipping it would shift the later buttons and light the wrong tab.
    for (const auto& tab : _tabButton)
        _playableButtons.push_back(tab ? tab->GetSceneObject().GetComponent<PlayablesButton>() : nullptr);
}

void OptionsTabView::SetTabSelected(int index) {
    // The tab buttons are collected in tab order, so a position is a tab index.
    for (size_t i = 0; i < _playableButtons.size(); ++i)
        if (PlayablesButton* button = _playableButtons[i].TryGet())
            button->SetActiveState(int(i) == index ? ActiveButtonState : DefaultButtonState);
}

void OptionsTabView::Describe(Engine::FieldTable<OptionsTabView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_tabButton", &OptionsTabView::_tabButton);
    fields.Add("CloseButton", &OptionsTabView::CloseButton);
    fields.Add("SyncWidget", &OptionsTabView::SyncWidget);
    fields.Add("DefaultButtonState", &OptionsTabView::DefaultButtonState);
    fields.Add("ActiveButtonState", &OptionsTabView::ActiveButtonState);
}

} // namespace Tandor
