/*
 * Registers both touch component types under fixed names, with a static flag that makes every call
 * after the first do nothing.
 */
#include "race/touch/TouchTypes.h"

#include "engine/scene/Template.h"
#include "race/touch/TouchButton.h"
#include "race/touch/TouchButtonsInputBinding.h"

namespace Tandor {

void RegisterTouchTypes() {
    static bool sRegistered = false;
    if (sRegistered) return;
    sRegistered = true;
    Engine::RegisterComponent<TouchButton>("TouchButton");
    Engine::RegisterComponent<TouchButtonsInputBinding>("TouchButtonsInputBinding");
}

} // namespace Tandor
