/// What the screen manager runs: screen and overlay transitions alike are started once (possibly
/// refused), updated until complete, then cleaned up.
#pragma once

namespace Vantle {

class IUITransitionController {
public:
    virtual ~IUITransitionController() = default;
    virtual bool IsComplete() const = 0;
    virtual bool IsBlocking() const = 0;
    virtual bool StartTransition() = 0;
    virtual void Cleanup() = 0;
    virtual bool Update() = 0;
};

} // namespace Vantle
