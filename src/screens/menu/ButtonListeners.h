/// The button listeners a screen adds when its transition in completes and takes away again before
/// its transition out, kept together so that none is left behind and none is added twice.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Button.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tandor {

class ButtonListeners {
public:
    ButtonListeners() = default;
    ButtonListeners(const ButtonListeners&) = delete;
    ButtonListeners& operator=(const ButtonListeners&) = delete;
    ~ButtonListeners() { Clear(); }

    /// An absent button is skipped.
    template <class B>
    void Listen(const Engine::Handle<B>& button, std::function<void()> pressed) {
        if (!button) return;
        Engine::Handle<Engine::Button> plain(button.TryGet());
        mListeners.emplace_back(plain, plain->Clicked.Add(std::move(pressed)));
    }
    void Clear() {
        for (auto& [button, id] : mListeners)
            if (button) button->Clicked.Remove(id);
        mListeners.clear();
    }
    size_t Count() const { return mListeners.size(); }

private:
    std::vector<std::pair<Engine::Handle<Engine::Button>, Engine::Event<>::ListenerId>> mListeners;
};

} // namespace Tandor
