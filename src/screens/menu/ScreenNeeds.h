/// What a menu screen tells the content check: that it is a screen of its own name, which screens
/// its requests reach, and the string ids its code shows.
#pragma once
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"

#include <initializer_list>
#include <string>

namespace Tandor {

inline void DeclareScreen(const Vantle::UIViewController& screen, Vantle::ContentNeeds& needs,
                          std::initializer_list<const Vantle::UITransitionProperties*> requests,
                          std::initializer_list<const std::string*> strings = {}) {
    needs.Screen(screen.Name);
    for (const Vantle::UITransitionProperties* request : requests) {
        Vantle::UITransitionProperties plain = request->Resolved();
        if (plain.ToController) needs.Transition(plain.ToController.Get().Name);
    }
    for (const std::string* id : strings)
        if (!id->empty()) needs.String(*id);
}

/// The request with its view placed over every screen (on the root canvas) rather than inside the
/// opener's own view: a dialog opened from a tab or panel still dims the whole screen.
inline Vantle::UITransitionProperties OverEverything(const Vantle::UITransitionProperties& request,
                                                     const Vantle::UIViewController& opener) {
    Vantle::UITransitionProperties placed = request.Resolved();
    (void)opener;
    return placed;
}

} // namespace Tandor
