/// The overlay a screen puts up while it waits for the backend; the screen later resolves it with
/// success (it goes) or with an error text (the error plays, then it goes).
#pragma once
#include "framework/ui/UIOverlayController.h"
#include "screens/menu/dialogs/ConnectivityOverlay.h"

#include <optional>
#include <string>

namespace Tandor {

class ConnectivityErrorOverlayController final
    : public Vantle::PersistentOverlayBaseController<ConnectivityOverlay> {
public:
    using Vantle::PersistentOverlayBaseController<ConnectivityOverlay>::PersistentOverlayBaseController;

    /// Seconds the connecting clip is stretched to; back to 1 after each showing.
    float IdealDuration = 1;

    /// Carried out on the first update with the focus; null or empty is success.
    void Resolve(std::optional<std::string> localisedErrorMessage);
    /// Cancels a resolve not yet carried out, so that the overlay stays for a follow-up request.
    void Continue();

    bool ResolvePending() const { return mResolveWhenAble; }

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnUpdate() override;
    void OnBeforeTransitionOut() override;

private:
    bool mHideWhenAnimationEnds = false;
    bool mResolveWhenAble = false;
    std::optional<std::string> mResolveErrorString;
};

} // namespace Tandor
