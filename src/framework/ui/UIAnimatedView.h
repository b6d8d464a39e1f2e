/// A view that animates through the timeline player on its own object.
#pragma once
#include "framework/ui/UIView.h"

namespace Vantle {

class PlayablesController;

class IUIAnimatedView {
public:
    virtual ~IUIAnimatedView() = default;
    virtual PlayablesController* Playables() const = 0;
};

class UIAnimatedView : public UIView, public IUIAnimatedView {
public:
    /// Null when the object has none.
    PlayablesController* Playables() const override { return mPlayablesController; }

protected:
    void OnCreated() override;

private:
    PlayablesController* mPlayablesController = nullptr;
};

} // namespace Vantle
