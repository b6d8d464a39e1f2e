/// The pause screen: the race stands still behind it; resume goes back to the race, options opens
/// the settings and retire, once confirmed, ends the session from the post-race screen.
#pragma once

#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/dialogs/DialogTransitions.h"
#include "screens/race/ButtonListeners.h"
#include "screens/race/PostRaceController.h"
#include "screens/race/RaceEntryWidget.h"

#include <string>

namespace Tandor {

class LocalisedText;
class PlayablesButton;
class RaceComponents;

class RacePauseView : public Vantle::UIAnimatedView {
public:
    static constexpr const char* DefaultButtonState = "Default";
    static constexpr const char* LockedButtonState = "Locked";

    Engine::Handle<Engine::Button> ResumeButton;
    Engine::Handle<Engine::Button> OptionsButton;
    Engine::Handle<Engine::Button> QuitButton;
    Engine::Handle<RaceEntryWidget> _raceEntryWidget;
    Engine::Handle<LocalisedText> _trackNameText;

    void Setup(const RaceEntryTicket* entry, const std::string& trackName, bool allowQuit);

    static void Describe(Engine::FieldTable<RacePauseView>& fields);
};

class RacePauseController : public Vantle::UIViewControllerOf<RacePauseView>, public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<RacePauseView>::UIViewControllerOf;

    /// To the post-race screen, which ends the session at once when it comes from here.
    PostRaceControllerTransition _endRaceTransition;
    Vantle::UITransitionProperties _raceTransition;
    Vantle::UITransitionProperties _optionsTransition;
    Vantle::UITransitionToProperties<ConfirmDialogController> _quitRaceDialogTransition;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RacePauseController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeFocusLost() override;
    void OnBeforeTransitionOut() override;
    void OnFocusRegained(const std::string& focusTag) override;
    void HandleTransitionBack() override;

private:
    void Listen();
    void Go(const Vantle::UITransitionProperties& transition);

    Engine::Handle<RaceComponents> mRaceComponents;
    ButtonListeners mListeners;
};

} // namespace Tandor
