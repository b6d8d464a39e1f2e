/*
 * Runs the first sign-in of a launch and then chooses where the player goes next. On the way in, a
 * remembered sign-in method is used at once; without one, a coroutine asks the backend about the
 * device id and sets IsNewGame before the buttons appear. Signing in and waiting for the data
 * belong to the base class, which reports back through OnGameDataReady. That step builds the
 * player's services, settles the graphics tier and exits, in that order. The services live in the
 * application object, so they outlast the screen.
 */
#include "screens/menu/signin/InitialAuthenticationController.h"

#include "application/ApplicationSignIn.h"
#include "application/VantleApplication.h"
#include "backend/PlayFabAuthenticationHelper.h"
#include "backend/PlayFabErrorHelper.h"
#include "backend/PlayFabPlayerSession.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/ghosts/SessionGhostGameData.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/notifications/NotificationScheduler.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"

namespace Tandor {

void InitialAuthenticationController::OnBeforeTransitionIn() {
    AuthenticationController::OnBeforeTransitionIn();
    ApplicationState* preferences = Menu::Preferences(Application());
    // Missing preferences count as -1, the same as a device with no remembered method, so both
    // cases go to the probe.
    int preferred = preferences ? preferences->PreferredAuthenticator : -1;
    if (preferred < 0) {
        // The handle is kept so that OnBeforeTransitionOut can stop the probe; otherwise its loop
        // could go on retrying and change the view after the screen has left.
        if (Vantle::UIView* view = View())
            mProbeTask = view->StartTask(DeviceIdProbe(std::make_shared<bool>(true)));
        return;
    }
    // A remembered method means the device has been used before, so the "new game" button is ruled
    // out before the login state is shown. The handlers below are then called directly, as if the
    // player had pressed the button.
    IsNewGame = false;
    ShowLogin({});
    if (preferred == int(Vantle::Authenticator::Facebook))
        OnLoginFacebookPressed();
    else
        OnLoginDevicePressed();
}

void InitialAuthenticationController::OnBeforeTransitionOut() {
    AuthenticationController::OnBeforeTransitionOut();
    if (Vantle::UIView* view = View()) view->StopTask(mProbeTask);
}

// Asks the backend, one attempt per turn of the loop, until there is a definite answer. Success
// means an existing account, AccountNotFound a new game, and an error that can't be retried counts
// as an existing account. Only a retryable error goes round again. Each way out of the loop sets
// IsNewGame first, because the login state after it depends on that.
Engine::Task InitialAuthenticationController::DeviceIdProbe(std::shared_ptr<bool>) {
    ShowConnecting();
    co_await Engine::NextFrame();
    for (;;) {
        // The answer may come after the screen has gone; it then lands in a block nobody reads.
        struct Answer {
            bool Done = false;
            std::optional<Vantle::PlayFab::PlayFabError> Error;
        };
        // Each attempt has its own block, owned jointly by the callbacks and the coroutine, so a
        // late reply can't touch a destroyed frame or be taken for the answer to a later attempt.
        auto answer = std::make_shared<Answer>();
        Vantle::VantleApplication* game = Menu::Game(Application());
        std::string deviceId = game && game->DeviceId() ? *game->DeviceId() : std::string();
        Vantle::PlayFab::PlayFabAuthenticationHelper::LoginWithId(
            deviceId, false, [answer](const Vantle::PlayFab::LoginResult&) { answer->Done = true; },
            [answer](const Vantle::PlayFab::PlayFabError& error) {
                answer->Error = error;
                // Done is set after Error, so the loop below never sees a finished attempt with
                // its error still missing.
                answer->Done = true;
            });
        // There is no time limit here: the wait ends when one of the two callbacks runs or the
        // task is stopped.
        while (!answer->Done)
            co_await Engine::NextFrame();
        if (!answer->Error) {
            IsNewGame = false;
            break;
        }
        if (answer->Error->Error == Vantle::PlayFab::PlayFabErrorCode::AccountNotFound) {
            IsNewGame = true;
            break;
        }
        Vantle::PlayFab::PlayFabErrorHelper::Log(*answer->Error);
        if (!Vantle::PlayFab::PlayFabErrorHelper::CanRetryError(*answer->Error)) {
            IsNewGame = false;
            break;
        }
        // The overlay is optional. Without it the retry still happens, just with nothing shown to
        // the player.
        if (GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
            overlay && ScreenManager()) {
            overlay->ErrorStringId = NetworkErrorStringId;
            Menu::ShowOverlay(ScreenManager(), overlay);
        }
        // The delay starts as soon as the overlay is requested and doesn't wait for it to be
        // closed. With the default of 5, a failed attempt is followed by the next about five
        // seconds later.
        co_await Engine::WaitSeconds(AutomaticRetryDelaySeconds);
    }
    // The probe signed nobody in: the session is made by the button the player chooses.
    Vantle::PlayFab::PlayFabAuthenticationHelper::Logout();
    ShowLogin({});
}

// Needs a session, because the menu state and the ghost store are both keyed by its id. The other
// sources are optional, and each step checks for the ones it can't do without.
void InitialAuthenticationController::SetUpPlayerServices() {
    Vantle::VantleApplication* game = Menu::Game(Application());
    Vantle::PlayFabPlayerSession* session = Menu::Session(Application());
    MenuState* menu = Menu::Menus(Application());
    LocalisationData* strings = Menu::Strings(Application());
    TitleData* title = Menu::Title(Application());
    PlayerData* player = Menu::Player(Application());
    if (!game || !session) return;
    if (menu) {
        menu->Deserialize(MenuState::FileNameFor(session->Id));
        if (strings) {
            // A saved choice of units wins over the localisation default; without one, the menu
            // state takes over the default so that the two agree.
            if (menu->HasSetPreferredUnits)
                strings->SetUnits(menu->Units);
            else
                menu->Units = strings->Units();
        }
    }
    // The HasObject checks here and below keep a second pass from registering the same service
    // twice. The resolver comes after the menu state has been read, since it is handed that object
    // as a source.
    if (!game->HasObject(DatabaseResolver::ObjectKey) && title && player) {
        DatabaseResolver::Sources sources{game, title, player, menu, strings};
        Menu::AddOwnedObject(game, DatabaseResolver::ObjectKey, DatabaseResolver::CreateInstance(sources));
    }
    // The ghost store: saves new bests, uploads them, and tells the screens how they stand.
    if (!game->HasObject("GhostFileService") && player && game->PlayerSession) {
        std::unique_ptr<Ghosts::GhostFileService> ghosts = Ghosts::GhostFileService::CreateInstance(
            *game, Ghosts::SessionGhostGameData::FromSession(session->Id, *game->PlayerSession));
        // The plain pointer is taken before ownership moves to the application, because the
        // unique_ptr is empty afterwards and the store is still needed below.
        Ghosts::GhostFileService* store = ghosts.get();
        player->Subscribe(store);
        Menu::AddOwnedObject(game, "GhostFileService", std::move(ghosts));
        store->CleanupGhostDirectories();
        // Gives the store the player's current data straight away, without waiting for a later
        // notification.
        store->OnDatabaseRefresh(*player);
    }
    if (auto* scheduler =
            dynamic_cast<NotificationScheduler*>(game->FindObjectOfExactType(typeid(NotificationScheduler)));
        scheduler && player && title)
        scheduler->Attach(*player, *title);
}

void InitialAuthenticationController::OnGameDataReady() {
    SetUpPlayerServices();
    Vantle::VantleApplication* game = Menu::Game(Application());
    ApplicationState* preferences = Menu::Preferences(Application());
    TitleData* title = Menu::Title(Application());
    auto* settings =
        game ? dynamic_cast<PerformanceSettings*>(game->FindObjectOfExactType(typeid(PerformanceSettings)))
             : nullptr;
    // Stays false when any of the three sources is missing, so the benchmark is never requested
    // without the tier settings.
    bool benchmark = false;
    if (preferences && settings && title)
        benchmark = ChoosePerformanceTier(*preferences, *settings, *title,
                                          DeviceModel.empty() ? Engine::Device::Model() : DeviceModel);
    else
        Engine::Log::Warning("Sign-in: no graphics tier settings; the tier stays as it is.");
    Exit(benchmark);
}

void InitialAuthenticationController::Exit(bool launchTiering) {
    PlayerData* player = Menu::Player(Application());
    LaunchTiering = launchTiering;
    // The menu needs both a finished introduction and no benchmark. A player who has done the
    // tutorial but needs the benchmark still takes the tutorial route, because that is the screen
    // that can run it.
    if (!launchTiering && player && player->HasCompletedTutorial(PlayerData::Tutorials::FTUE_Introduction)) {
        Transition(_postAuthenticationTransition);
        return;
    }
    if (_ftueTransition.ToController) {
        Vantle::UITransitionProperties request = _ftueTransition;
        // The flag must be set before the transition starts, so the target knows it when it opens.
        // A target that doesn't implement the interface is opened without it.
        if (auto* target = dynamic_cast<ILaunchTieringTarget*>(request.ToController.TryGet()))
            target->SetLaunchTiering(launchTiering);
        Transition(request);
        return;
    }
    // Without a tutorial in the content the player goes to the menu all the same.
    Transition(_postAuthenticationTransition);
}

void InitialAuthenticationController::Describe(Engine::FieldTable<InitialAuthenticationController>& fields) {
    fields.Base<AuthenticationController>();
    fields.Add("_genericErrorOverlayController",
               &InitialAuthenticationController::_genericErrorOverlayController);
    fields.Add("_postAuthenticationTransition",
               &InitialAuthenticationController::_postAuthenticationTransition);
    fields.Add("_ftueTransition", &InitialAuthenticationController::_ftueTransition);
    fields.Add("AutomaticRetryDelaySeconds", &InitialAuthenticationController::AutomaticRetryDelaySeconds);
    fields.Add("DeviceModel", &InitialAuthenticationController::DeviceModel);
}

} // namespace Tandor
