/// The tutorial's loading screen: loads the tutorial track into a race with the tutorial ghosts,
/// then opens the first-launch benchmark, the introduction or the event selection. A tutorial
/// track that cannot be loaded is reported as any race's is, and the player goes on to the menu.
#pragma once

#include "screens/menu/signin/InitialAuthenticationController.h"
#include "screens/race/LoadRaceController.h"

#include <string>

namespace Tandor {

class LoadFTUERaceController : public LoadRaceController, public ILaunchTieringTarget {
public:
    static constexpr const char* RaceType = "Tutorial";

    using LoadRaceController::LoadRaceController;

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
    void OnComplete() override;
    void OnLoadFailed() override;

private:
    /// The benchmark comes next, and the load runs silent for it.
    bool RunsBenchmark() const { return LaunchTiering && _tieringTransition.ToController; }
};

class LoadFTUERaceTransition : public Vantle::UITransitionToProperties<LoadFTUERaceController> {
public:
    static void Describe(Engine::FieldTable<LoadFTUERaceTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<LoadFTUERaceController>>();
    }
};

} // namespace Tandor
