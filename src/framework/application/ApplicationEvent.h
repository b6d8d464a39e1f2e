/// What the application tells its screens about the program's life; the screen manager also uses
/// the value names as screen-event names.
#pragma once
#include <string_view>

namespace Vantle {

enum class ApplicationEvent { Pause = 0, Resume = 1, FocusLost = 2, FocusGained = 3, Quit = 4 };

constexpr std::string_view ApplicationEventName(ApplicationEvent event) {
    switch (event) {
    case ApplicationEvent::Pause:
        return "Pause";
    case ApplicationEvent::Resume:
        return "Resume";
    case ApplicationEvent::FocusLost:
        return "FocusLost";
    case ApplicationEvent::FocusGained:
        return "FocusGained";
    case ApplicationEvent::Quit:
        return "Quit";
    }
    return {};
}

} // namespace Vantle
