/// Drains the operating system's event queue once a frame: input events go to `Input`, and window
/// changes (focus, minimising, resizing, a request to quit) to the listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

enum class WindowEvent { FocusLost, FocusGained, Minimized, Restored, Resized, QuitRequested };

class EventPump {
public:
    static EventPump& Main();

    /// Starts the input frame, then reads every waiting event. Call it in the frame's input phase.
    void Poll();

    using ListenerId = uint64_t;
    ListenerId AddListener(std::function<void(WindowEvent)> listener);
    void RemoveListener(ListenerId id);

    /// Set once the user asked to close the window; stays set.
    bool QuitRequested() const { return mQuitRequested; }

private:
    void Notify(WindowEvent event);

    struct Listener {
        ListenerId Id;
        std::function<void(WindowEvent)> Callback;
    };
    std::vector<Listener> mListeners;
    ListenerId mNextId = 1;
    bool mQuitRequested = false;
};

} // namespace Engine
