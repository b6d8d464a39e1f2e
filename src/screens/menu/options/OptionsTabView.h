/// The options screen's frame: its row of tab buttons, lit for the tab on show, and the close
/// button.
#pragma once
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UITabView.h"
#include "screens/widgets/PlayablesButton.h"

#include <vector>

namespace Tandor {

class OptionsTabView : public Vantle::UITabView {
public:
    Engine::Handle<Engine::Button> CloseButton;
    std::string DefaultButtonState = "Default";
    std::string ActiveButtonState = "Active";

    /// The looks of the tab buttons, in tab order; collected when the view is made.
    std::vector<Engine::Handle<PlayablesButton>> _playableButtons;

    void SetTabSelected(int index) override;

    static void Describe(Engine::FieldTable<OptionsTabView>& fields);

protected:
    void OnCreated() override;
};

} // namespace Tandor
