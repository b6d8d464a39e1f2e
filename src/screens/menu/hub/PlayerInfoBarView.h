/// The strip above every menu screen: the player's level with its progress, the three currency
/// counters, the ghost-sync icon, and the buttons to the profile, options, store, home, daily missions
/// and tickets.
#pragma once
#include "engine/ui/widgets/Slider.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

class DataSyncWidget;

class PlayerInfoBarView : public Vantle::UIAnimatedView {
public:
    Engine::Handle<PlayablesButton> BackButton, ProfileButton, OptionsButton, StoreButton, HomeButton,
        DailyMissionsButton, TicketsCurrencyButton, PremiumCurrencyButton;
    Engine::Handle<DataSyncWidget> SyncWidget; ///< The state of all the player's ghosts.
    Engine::Handle<Vantle::PlayablesController> _missionsNotifyTag;
    Engine::Handle<Engine::Slider> _playerLevelSlider;
    Engine::Handle<LocalisedText> _levelText, _currencyText, _trackCurrencyText, _ticketsText;
    Engine::Handle<CounterText> _levelCounter, _currencyCounter, _trackCurrencyCounter, _ticketCounter;

    std::string DefaultButtonState = "Default";
    std::string ActiveButtonState = "Attention";
    std::string LockedButtonState = "Locked";
    std::string NotifyTagDisabledAnimationState = "State_Disabled";
    std::string NotifyTagIdleAnimationState = "State_Idle";
    std::string DefaultAnimationState = "Default";
    std::string VIPStandardAnimationState = "VIPStandard";
    std::string VIPPremiumAnimationState = "VIPPremium";

    static void Describe(Engine::FieldTable<PlayerInfoBarView>& fields);
};

} // namespace Tandor
