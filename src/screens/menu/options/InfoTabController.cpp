/*
 * Runs the information tab, whose buttons lead to the credits screen and to two web pages. Before
 * the transition in, the page buttons are shown or hidden by whether their addresses are set; the
 * presses are connected once it is complete and disconnected before the transition out. Both pages
 * go through Open, which uses the replacement opener when one is set and the browser otherwise.
 */
#include "screens/menu/options/InfoTabController.h"

#include "screens/menu/ScreenNeeds.h"

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/scene/SceneObject.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

void InfoOptionsView::Describe(Engine::FieldTable<InfoOptionsView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("CreditsButton", &InfoOptionsView::CreditsButton);
    fields.Add("TOSButton", &InfoOptionsView::TOSButton);
    fields.Add("PolicyButton", &InfoOptionsView::PolicyButton);
}

void InfoTabController::Open(const std::string& url) {
    // The Show methods are public and can be called without a button, so an empty address is
    // refused here as well as hidden in the view.
    if (url.empty()) return;
    // The replacement is static, so once set it serves every instance of the controller.
    bool opened = OpenPage ? OpenPage(url) : Engine::Browser::OpenUrl(url);
    if (!opened) Engine::Log::Warning("Options: the browser did not open " + url);
}

void InfoTabController::ShowCredits() {
    // Without a target controller there is nothing to go to, and the press does nothing.
    if (_creditsTransition.ToController) Transition(OverEverything(_creditsTransition, *this));
}
void InfoTabController::ShowTermsOfService() {
    Open(TermsOfServiceURL);
}
void InfoTabController::ShowPrivacyPolicy() {
    Open(PrivacyPolicyURL);
}

void InfoTabController::OnBeforeTransitionIn() {
    if (InfoOptionsView* view = TypedView()) {
        // Set on each entry and in both directions, so a button hidden earlier comes back once its
        // address is filled.
        if (view->TOSButton) view->TOSButton->GetSceneObject().SetActive(!TermsOfServiceURL.empty());
        if (view->PolicyButton) view->PolicyButton->GetSceneObject().SetActive(!PrivacyPolicyURL.empty());
    }
    MenuStrings::LocaliseView(View());
}

void InfoTabController::OnTransitionInComplete() {
    InfoOptionsView* view = TypedView();
    if (!view) return;
    mButtons.Listen(view->CreditsButton, [this] { ShowCredits(); });
    mButtons.Listen(view->TOSButton, [this] { ShowTermsOfService(); });
    mButtons.Listen(view->PolicyButton, [this] { ShowPrivacyPolicy(); });
}

void InfoTabController::OnBeforeTransitionOut() {
    // Matches the Listen calls of OnTransitionInComplete, which run again on the next entry.
    mButtons.Clear();
}

void InfoTabController::Describe(Engine::FieldTable<InfoTabController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<InfoOptionsView>>();
    fields.Add("_creditsTransition", &InfoTabController::_creditsTransition);
    fields.Add("TermsOfServiceURL", &InfoTabController::TermsOfServiceURL);
    fields.Add("PrivacyPolicyURL", &InfoTabController::PrivacyPolicyURL);
}

} // namespace Tandor
