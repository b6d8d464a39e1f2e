/*
 * Logs the player out in two stages. Before the screen comes in, the saved preference is reset,
 * the player's services are removed and the menu state is saved; once it is in, the sign-out runs
 * and the next screen is requested. The menu state is reached through the session, so it has to be
 * saved before the sign-out.
 */
#include "screens/menu/account/LogOutController.h"

#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/notifications/NotificationScheduler.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

void LogOutController::OnBeforeTransitionIn() {
    Vantle::VantleApplication* game = Menu::Game(Application());
    if (ApplicationState* preferences = Menu::Preferences(game)) {
        // Overwrites the method a Facebook link stores here, so none is preferred any more.
        preferences->PreferredAuthenticator = -1;
        preferences->Serialize();
    }
    // Unregisters and destroys the object; nothing happens if it was never added.
    Menu::RemoveOwnedObject(game, DatabaseResolver::ObjectKey);
    if (game)
        if (auto* scheduler = dynamic_cast<NotificationScheduler*>(
                game->FindObjectOfExactType(typeid(NotificationScheduler))))
            scheduler->Detach();
    Menu::RemoveOwnedObject(game, "GhostFileService");
    if (MenuState* menu = Menu::Menus(game)) menu->Serialize();
    MenuStrings::LocaliseView(View());
}

void LogOutController::OnTransitionInComplete() {
    if (Vantle::VantleApplication* game = Menu::Game(Application()); game && game->Authenticated())
        game->SignIn().Logout();
    // Requested even when nobody was signed in, so the screen always moves on.
    Transition(_postLogOutTransition);
}

void LogOutController::Describe(Engine::FieldTable<LogOutController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIView>>();
    fields.Add("_postLogOutTransition", &LogOutController::_postLogOutTransition);
}

} // namespace Tandor
