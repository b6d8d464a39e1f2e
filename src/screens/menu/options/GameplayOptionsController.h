/// The gameplay tab's behaviour: changes go into the device's and the player's settings at once
/// (the volume is also heard at once); files are written, units re-applied and the graphics tier
/// changed only when the tab has gone.
#pragma once
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/options/GameplayOptionsView.h"

namespace Tandor {

class GameplayOptionsController : public Vantle::UIViewControllerOf<GameplayOptionsView>,
                                  public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<GameplayOptionsView>::UIViewControllerOf;

    Vantle::UITransitionProperties _controlSchemeDesignerTransition;
    std::string TierStringIdTemplate = "QUALITY_LEVEL_SETTING_{0}";

    void OnVolumeChanged(float value);
    void OnGhostOffsetChanged(float value);
    void OnTierChanged(int tierIndex);
    void OnUnitSystemChanged(bool toggled);
    void OnControlsPressed();

    int ListenerCount() const { return int(mButtons.Count()) + int(mOtherListeners.size()); }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_controlSchemeDesignerTransition});
    }

    static void Describe(Engine::FieldTable<GameplayOptionsController>& fields);

protected:
    void OnFirstTimeAddedToHeirarchy() override;
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;

private:
    ButtonListeners mButtons;
    std::vector<std::function<void()>> mOtherListeners; ///< Each removes one listener.
    bool mMenuStateDirty = false, mApplicationStateDirty = false, mLocalisationChanged = false;
    int mDesiredTierIndex = -1;
    std::vector<std::string> mTierStrings;
};

} // namespace Tandor
