/*
 * Posts the quit event to the application when the player confirms, without storing a result, or
 * logs an error if there is no application.
 */
#include "screens/menu/dialogs/ApplicationQuitDialogController.h"

#include "engine/core/Log.h"
#include "framework/application/IApplication.h"

namespace Tandor {

void ApplicationQuitDialogController::OnConfirmPressed() {
    if (Vantle::IApplication* application = Application())
        application->PostEvent(Vantle::ApplicationEvent::Quit);
    else
        Engine::Log::Error("The quit dialog has no application to end.");
}

} // namespace Tandor
