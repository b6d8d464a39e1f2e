/*
 * Drains SDL's queue on each Poll call and sorts it three ways: quit and window events become
 * WindowEvent notifications, newly attached controllers are opened, and the rest goes on to
 * Input::HandleSdlEvent. Input is brought up to date before listeners hear of a window change, so
 * a callback may query it.
 */
#include "engine/platform/EventPump.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

#include <SDL.h>

namespace Engine {

EventPump& EventPump::Main() {
    static EventPump pump;
    return pump;
}

void EventPump::Poll() {
    Input& input = Input::Main();
    // Runs before the SDL check, so per-frame flags are cleared even when SDL's events were not
    // initialised.
    input.BeginFrame();
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            mQuitRequested = true;
            Notify(WindowEvent::QuitRequested);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Keys released while another window has focus never reach us.
                input.ReleaseAll();
                Notify(WindowEvent::FocusLost);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Notify(WindowEvent::FocusGained);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                input.ReleaseAll();
                Notify(WindowEvent::Minimized);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Notify(WindowEvent::Restored);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                input.SetScreenSize(event.window.data1, event.window.data2);
                Notify(WindowEvent::Resized);
                break;
            default:
                break;
            }
            continue;
        }
        // SDL sends button and axis events just for opened controllers. In this event the number
        // is a device index, not an instance id.
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            if (SDL_GameControllerOpen(event.cdevice.which) == nullptr)
                Log::Warning(std::string("a gamepad could not be opened: ") + SDL_GetError());
            continue;
        }
        input.HandleSdlEvent(&event);
    }
}

EventPump::ListenerId EventPump::AddListener(std::function<void(WindowEvent)> listener) {
    // Ids start at 1 and count up, so removing one listener leaves the others' ids valid.
    mListeners.push_back({mNextId, std::move(listener)});
    return mNextId++;
}

void EventPump::RemoveListener(ListenerId id) {
    std::erase_if(mListeners, [id](const Listener& l) { return l.Id == id; });
}

void EventPump::Notify(WindowEvent event) {
    // Copy: a listener may remove itself or others while we call them.
    std::vector<Listener> listeners = mListeners;
    // A listener removed during this loop still gets the current event; one added during it hears
    // from the next Notify on.
    for (const Listener& l : listeners) {
        // A listener that throws is logged and the rest are still called.
        try {
            l.Callback(event);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

} // namespace Engine
