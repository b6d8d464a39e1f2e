/// The options screen's frame: its row of tab buttons, lit for the tab on show, the close button
/// and the ghost-sync icon beside the last tab.
#pragma once
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UITabView.h"
#include "screens/widgets/PlayablesButton.h"

#include <vector>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class DataSyncWidget;

class OptionsTabView : public Vantle::UITabView {
public:
    Engine::Handle<Engine::Button> CloseButton;
    Engine::Handle<DataSyncWidget> SyncWidget;
    std::string DefaultButtonState = "Default";
    std::string ActiveButtonState = "Active";

    /// The view's own timeline player; null when it has none.
    Vantle::PlayablesController* PlayablesController() const { return mPlayablesController; }
    /// The looks of the tab buttons, in tab order; a tab without one has a gap.
    const std::vector<Engine::Handle<PlayablesButton>>& PlayableButtons() const { return _playableButtons; }

    void SetTabSelected(int index) override;

    static void Describe(Engine::FieldTable<OptionsTabView>& fields);

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Handle<PlayablesButton>> _playableButtons;
    Vantle::PlayablesController* mPlayablesController = nullptr;
};

} // namespace Tandor
