/// The first screen of a launch: it waits for the sound engine, then readies the device-wide data
/// (language, strings, profanity list, preferences, volume) and hands over to sign-in.
#pragma once
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ScreenNeeds.h"

namespace Tandor {

class InitialLoadController : public Vantle::UIViewControllerOf<Vantle::UIAnimatedView>,
                              public Vantle::IContentNeeds {
public:
    using Vantle::UIViewControllerOf<Vantle::UIAnimatedView>::UIViewControllerOf;

    Vantle::UITransitionProperties _postLoadTransition;
    float _minimumSeconds = 0.4f; ///< The logo stays at least this long, in unscaled seconds.

    bool AssetsLoaded() const { return mAssetsLoaded; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
        DeclareScreen(*this, needs, {&_postLoadTransition}, {});
    }

    static void Describe(Engine::FieldTable<InitialLoadController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    Engine::Task Load();
    bool mAssetsLoaded = false;
};

} // namespace Tandor
