/// The first sign-in of a launch: on a device nobody has signed in on it first asks the backend
/// whether the device already has an account (and shows "new game" or "continue"); otherwise it
/// signs in at once the way the player did last time. Once the game data is in it sets up the
/// player's services, settles the graphics tier and goes on to the menu or the tutorial.
#pragma once
#include "framework/ui/UITransitionProperties.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/signin/AuthenticationController.h"

namespace Tandor {

/// A screen the sign-in opens that can run the first-launch benchmark before anything else.
class ILaunchTieringTarget {
public:
    virtual ~ILaunchTieringTarget() = default;
    virtual void SetLaunchTiering(bool launchTiering) = 0;
};

class InitialAuthenticationController : public AuthenticationController, public Vantle::IContentNeeds {
public:
    using AuthenticationController::AuthenticationController;

    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    Vantle::UITransitionProperties _postAuthenticationTransition;
    /// To the tutorial race loader, which is told whether to run the benchmark first.
    Vantle::UITransitionProperties _ftueTransition;
    float AutomaticRetryDelaySeconds = 5;
    std::string NetworkErrorStringId = "CONNECTION_ERROR";

    /// The device model that the tier table is looked up by.
    std::string DeviceModel; ///< Empty: the machine's own model.
    /// Whether the last exit asked the tutorial loader to run the benchmark.
    bool LaunchTiering = false;

    void Exit(bool launchTiering);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_postAuthenticationTransition, &_ftueTransition},
                      {&CancelledErrorStringId, &ConnectionErrorStringId, &NotAuthenticatedStringId,
                       &InvalidUserErrorStringId, &BannedUserErrorStringId, &FacebookErrorStringId,
                       &PlayingAnotherDeviceStringId, &ClientVersionMismatchStringId, &TimeOutStringId,
                       &NetworkErrorStringId});
    }

    static void Describe(Engine::FieldTable<InitialAuthenticationController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnBeforeTransitionOut() override;
    void OnGameDataReady() override;

private:
    Engine::Task DeviceIdProbe(std::shared_ptr<bool> alive);
    void SetUpPlayerServices();
    Engine::TaskHandle mProbeTask;
};

} // namespace Tandor
