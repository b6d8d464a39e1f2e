/// The click listeners a screen adds while it has focus, removed together when it loses it.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tandor {

class ButtonListeners {
public:
    ~ButtonListeners() { Clear(); }
    void Listen(const Engine::Handle<Engine::Button>& button, std::function<void()> pressed) {
        if (button) mListeners.emplace_back(button, button->Clicked.Add(std::move(pressed)));
    }
    void Clear() {
        for (auto& [button, id] : mListeners)
            if (button) button->Clicked.Remove(id);
        mListeners.clear();
    }

private:
    std::vector<std::pair<Engine::Handle<Engine::Button>, Engine::Event<>::ListenerId>> mListeners;
};

} // namespace Tandor
