/// The information tab: the credits, and the terms of service and privacy policy in the browser.
/// A button whose address is empty is hidden.
#pragma once
#include "engine/ui/widgets/Button.h"
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/menu/ScreenNeeds.h"

namespace Tandor {

class InfoOptionsView : public Vantle::UIView {
public:
    Engine::Handle<Engine::Button> CreditsButton, TOSButton, PolicyButton;
    static void Describe(Engine::FieldTable<InfoOptionsView>& fields);
};

class InfoTabController : public Vantle::UIViewControllerOf<InfoOptionsView>, public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<InfoOptionsView>::UIViewControllerOf;

    Vantle::UITransitionProperties _creditsTransition;
    std::string TermsOfServiceURL, PrivacyPolicyURL;

    void ShowCredits();
    void ShowTermsOfService();
    void ShowPrivacyPolicy();

    /// Replaces the browser (tests); returns whether the page opened.
    static inline std::function<bool(const std::string&)> OpenPage;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_creditsTransition});
    }

    static void Describe(Engine::FieldTable<InfoTabController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    static void Open(const std::string& url);
    ButtonListeners mButtons;
};

} // namespace Tandor
