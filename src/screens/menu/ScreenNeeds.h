/// What a menu screen tells the content check: that it is a screen of its own name, which screens
/// its requests reach, and the string ids its code shows.
#pragma once
#include "framework/content/ContentNeeds.h"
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

} // namespace Tandor
