/// The way back from a race scene to the menu scene: it stops the race and its sounds, forgets the
/// track's ghosts, and once the menu scene is in, unloads the race's sound bank and takes the race
/// hub off the application, so that the next race registers its own.
#pragma once

#include "framework/content/ContentNeeds.h"
#include "framework/ui/SwitchSceneBaseController.h"
#include "framework/ui/UIAnimatedView.h"

namespace Tandor {

class LoadMainMenuController : public Vantle::SwitchSceneBaseController<Vantle::UIAnimatedView>,
                               public Vantle::IContentNeeds {
public:
    using SwitchSceneBaseController<Vantle::UIAnimatedView>::SwitchSceneBaseController;

    /// The sound bank a race loads beside its scene.
    static constexpr const char* RaceSoundBank = "In_Game";

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LoadMainMenuController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
};

} // namespace Tandor
