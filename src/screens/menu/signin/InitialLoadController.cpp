/*
 * Shows the opening screen for a minimum time and prepares language and volume before sign-in.
 * Strings are installed on the way in, so that this screen has text. Once the screen is fully in,
 * a coroutine counts the time and asks for the next transition, and leaving the screen then
 * applies the device's language and the saved volume.
 */
#include "screens/menu/signin/InitialLoadController.h"

#include "application/VantleApplication.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Device.h"
#include "engine/scene/Time.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/notifications/NotificationScheduler.h"
#include "gamedata/performance/ApplicationState.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

void InitialLoadController::OnBeforeTransitionIn() {
    mAssetsLoaded = false;
    if (Vantle::VantleApplication* game = Menu::Game(Application()))
        if (auto* scheduler = dynamic_cast<NotificationScheduler*>(
                game->FindObjectOfExactType(typeid(NotificationScheduler))))
            scheduler->Initialise(*game);
    // The strings are needed by the first screen already.
    if (LocalisationData* strings = Menu::Strings(Application())) LocalisationTable::Install(*strings);
    MenuStrings::LocaliseView(View());
}

void InitialLoadController::OnTransitionInComplete() {
    if (Vantle::UIView* view = View()) view->StartTask(Load());
}

Engine::Task InitialLoadController::Load() {
    float waited = 0;
    co_await Engine::NextFrame();
    // Time is added up frame by frame, so the wait ends on the first frame that reaches the
    // minimum. With 0.4 and frames of 0.25 seconds, it goes 0.25, 0.5 and stops after two.
    while (waited < _minimumSeconds) {
        waited += Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    mAssetsLoaded = true;
    Transition(_postLoadTransition);
}

void InitialLoadController::OnBeforeTransitionOut() {
    Vantle::IApplication* application = Application();
    if (LocalisationData* strings = Menu::Strings(application)) {
        // Only a listed language is taken; otherwise the current (or first) one stays.
        if (std::optional<std::string> locale = Engine::Device::Locale()) {
            // Keeps only the part before the first hyphen: "en-GB" becomes "en". Without a hyphen,
            // find returns npos and the whole string is kept.
            std::string language = locale->substr(0, locale->find('-'));
            if (language != strings->Language()) {
                strings->SetLanguage(language);
                strings->LoadStrings();
            }
        }
        LocalisationTable::Install(*strings);
    }
    if (ApplicationState* preferences = Menu::Preferences(application))
        if (Engine::AudioSystem* audio = Engine::AudioSystem::Current())
            audio->SetParameter("Volume", preferences->Volume);
    // Comes after the table is installed again, so the view's texts are looked up in the language
    // just chosen.
    MenuStrings::LocaliseView(View());
}

void InitialLoadController::Describe(Engine::FieldTable<InitialLoadController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIAnimatedView>>();
    fields.Add("_postLoadTransition", &InitialLoadController::_postLoadTransition);
    fields.Add("_minimumSeconds", &InitialLoadController::_minimumSeconds);
}

} // namespace Tandor
