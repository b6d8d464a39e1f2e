/// The tabbed options screen: gameplay, social, information and, last, the ghost-sync tab. The
/// root that opens it sets the tab it starts on. Its sync icon follows the ghost store.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/ui/TabViewBaseController.h"
#include "framework/ui/UITransitionController.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/options/OptionsTabView.h"

namespace Tandor {

class OptionsController : public Vantle::TabViewBaseController<OptionsTabView>,
                          public Ghosts::IGhostFileServiceSubscriber,
                          public Vantle::IContentNeeds {
public:
    explicit OptionsController(std::string name = {});
    ~OptionsController() override;

    void OnClosePressed();
    void OnSyncStatusChanged(Ghosts::GhostFileService& ghostFileService) override;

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
    void RefreshSyncWidget(Ghosts::GhostFileService* ghostFileService);
    void Unsubscribe();

    ButtonListeners mButtons;
    Engine::Event<>::ListenerId mSyncListener = 0;
    /// Weak: the store goes at log-out, perhaps before this screen.
    Engine::Handle<Ghosts::GhostFileService> mGhostFileService;
};

} // namespace Tandor
