/// A view with a row of tab buttons that reports presses by tab index.
#pragma once
#include "framework/ui/UIView.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
}

namespace Vantle {

class UITabView : public UIView {
public:
    std::function<void(int)> TabButtonHandler;
    std::vector<Engine::Handle<Engine::Button>> _tabButton;

    const std::vector<Engine::Handle<Engine::Button>>& Buttons() const { return mWired; }
    /// Highlights the tab; nothing in the base.
    virtual void SetTabSelected(int index) { (void)index; }
    /// Presses a tab as a click would.
    void PressTab(int index) {
        if (TabButtonHandler) TabButtonHandler(index);
    }

protected:
    void OnCreated() override;

private:
    std::vector<Engine::Handle<Engine::Button>> mWired;
};

} // namespace Vantle
