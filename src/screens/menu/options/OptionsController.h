/// The tabbed options screen: gameplay, social, information and, last, the ghost-sync tab. The
/// root that opens it sets the tab it starts on.
#pragma once
#include "framework/ui/TabViewBaseController.h"
#include "framework/ui/UITransitionController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/options/OptionsTabView.h"

namespace Tandor {

class OptionsController : public Vantle::TabViewBaseController<OptionsTabView>, public Vantle::IContentNeeds {
public:
    explicit OptionsController(std::string name = {});

    void OnClosePressed();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_backTransition});
        for (const auto& tab : _tabControllers)
            if (tab) needs.Transition(tab.Get().Name);
    }

    static void Describe(Engine::FieldTable<OptionsController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    ButtonListeners mButtons;
};

} // namespace Tandor
