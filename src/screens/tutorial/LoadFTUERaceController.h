/// The tutorial's loading screen: loads the tutorial track into a race with the tutorial ghosts,
/// then opens the first-launch benchmark, the introduction or the event selection.
#pragma once

#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/signin/InitialAuthenticationController.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Tandor {

class RaceLoader;

class LoadFTUERaceController : public Vantle::UIViewControllerOf<Vantle::UIAnimatedView>,
                               public Vantle::IContentNeeds,
                               public ILaunchTieringTarget {
public:
    static constexpr const char* RaceType = "Tutorial";

    using Vantle::UIViewControllerOf<Vantle::UIAnimatedView>::UIViewControllerOf;

    bool LaunchTiering = false; ///< Set by the opener: the device's benchmark must run first.
    void SetLaunchTiering(bool launchTiering) override { LaunchTiering = launchTiering; }
    std::string _scene = "tutorial"; ///< Both the track id and the scene name.
    std::string _vehicleId = "car";
    Vantle::UITransitionProperties _ftueIntroTransition;
    Vantle::UITransitionProperties _ftueTestSelectTransition;
    Vantle::UITransitionProperties _tieringTransition;

    /// Where a finished load leads, by the rule above.
    const Vantle::UITransitionProperties& NextTransition() const;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LoadFTUERaceController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;

private:
    Engine::Handle<RaceLoader> mLoader;
    bool mDone = false;
};

class LoadFTUERaceTransition : public Vantle::UITransitionToProperties<LoadFTUERaceController> {
public:
    static void Describe(Engine::FieldTable<LoadFTUERaceTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<LoadFTUERaceController>>();
    }
};

} // namespace Tandor
