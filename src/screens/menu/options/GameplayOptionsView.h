/// The gameplay tab: volume, ghost playback offset (for VIP players), graphics quality, units and
/// the way to the touch-control designer.
#pragma once
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIView.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/OptionsWidget.h"

namespace Tandor {

class GameplayOptionsView : public Vantle::UIView {
public:
    Engine::Handle<Engine::Button> ControlsButton;
    Engine::Handle<Engine::Slider> VolumeSlider, GhostOffsetSlider;
    Engine::Handle<AnimatedToggle> UnitSystemToggle;
    Engine::Handle<OptionsWidget> TiersWidget;
    Engine::Handle<Vantle::PlayablesController> _ghostOffsetPlayable, _vipBadge;
    Engine::Handle<LocalisedText> _volumeValueText, _ghostOffsetValueText;

    std::string IdleAnimationState = "State_Idle";
    std::string LockedAnimationState = "State_Locked";
    std::string VIPNoneAnimationState = "State_VIPNone";
    std::string VIPBothAnimationState = "State_VIPStandardPremium";

    /// `units` 0 metric, 1 imperial.
    void Setup(float volume, int ghostOffsetMillis, std::vector<std::string> tiersStrings, int selectedTier,
               int units, bool isVIP);
    /// Milliseconds shown as seconds with two decimals, to the nearest 10 ms with halves to even.
    static float GhostOffsetSeconds(float millis);

    static void Describe(Engine::FieldTable<GameplayOptionsView>& fields);

protected:
    void OnCreated() override;
};

} // namespace Tandor
