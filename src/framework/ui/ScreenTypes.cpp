/*
 * Fills the engine's type registry with the screen framework's types, each paired with the string
 * that content uses for it. Assets, components and timeline parts go through different
 * registration calls, according to the kind of object they are. At the end, two library
 * controllers also get functions that declare which further screens they bring in, so that a
 * content check can follow them.
 */
#include "framework/ui/ScreenTypes.h"

#include "engine/scene/Template.h"
#include "engine/timeline/TimelineTypes.h"
#include "framework/ui/AnimatedTransitionController.h"
#include "framework/ui/CanvasAlphaTransitionController.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "framework/ui/SwitchSceneBaseController.h"
#include "framework/ui/TabViewBaseController.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UICanvasView.h"
#include "framework/ui/UIOverlayTransitionController.h"
#include "framework/ui/UISafeArea.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIViewCache.h"
#include "framework/ui/UIViewComponent.h"
#include "framework/ui/ViewController.h"
#include "framework/ui/animation/UIAnimationTimelineClip.h"
#include "framework/ui/animation/UIAnimationTrack.h"

namespace Vantle {

void RegisterScreenTypes() {
    // The initializer of a local static runs on the first call only, and C++ makes other threads
    // wait for it; later calls find it done. Nothing called from inside may call
    // RegisterScreenTypes again, since re-entering the initialization of a static is undefined.
    static const bool registered = [] {
        Engine::RegisterTimelineTypes();
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        // The string is the name content refers to. A class can be renamed in C++ while its string
        // stays, but changing a string breaks the content that uses it.
        Engine::RegisterAsset<UIViewTemplate>("UIViewTemplate");
        Engine::RegisterAsset<UIScreenGraph>("UIScreenGraph");
        Engine::RegisterAsset<ViewController>("ViewController");
        Engine::RegisterAsset<TabViewController>("TabViewController");
        Engine::RegisterAsset<SwitchSceneController>("SwitchSceneController");
        Engine::RegisterAsset<TimedOverlayController>("TimedOverlayController");
        Engine::RegisterAsset<PersistentOverlayController>("PersistentOverlayController");
        Engine::RegisterAsset<SnapTransitionController>("SnapTransitionController");
        Engine::RegisterAsset<CanvasAlphaTransitionController>("CanvasAlphaTransitionController");
        Engine::RegisterAsset<AnimatedTransitionController>("AnimatedTransitionController");
        Engine::RegisterAsset<SnapOverlayTransitionController>("SnapOverlayTransitionController");
        Engine::RegisterAsset<CanvasAlphaOverlayTransitionController>(
            "CanvasAlphaOverlayTransitionController");
        Engine::RegisterAsset<AnimatedOverlayTransitionController>("AnimatedOverlayTransitionController");
        Engine::RegisterComponent<UIView>("UIView");
        Engine::RegisterComponent<UIAnimatedView>("UIAnimatedView");
        Engine::RegisterComponent<UICanvasView>("UICanvasView");
        Engine::RegisterComponent<UITabView>("UITabView");
        Engine::RegisterComponent<UIViewCache>("UIViewCache");
        Engine::RegisterComponent<PlayablesController>("PlayablesController");
        Engine::RegisterComponent<Spinner>("Spinner");
        Engine::RegisterComponent<UISafeArea>("UISafeArea");
        // Timeline parts are registered together with their engine base: markers here, and the
        // track and its clips further down. A new marker class needs its own line here before
        // content can name it.
        registry.Register<TimelineSegmentMarker, Engine::Marker>("TimelineSegmentMarker");
        registry.Register<PlayCommandMarker, Engine::Marker>("PlayCommandMarker");
        registry.Register<PauseCommandMarker, Engine::Marker>("PauseCommandMarker");
        registry.Register<StopCommandMarker, Engine::Marker>("StopCommandMarker");
        registry.Register<TimelineEventMarker, Engine::Marker>("TimelineEventMarker");
        registry.Register<AudioEventMarker, Engine::Marker>("AudioEventMarker");
        // This one is an asset in its own right, unlike the timeline clips below, which are
        // registered as playables.
        Engine::RegisterAsset<UIAnimation::UIAnimationClip>("UIAnimationClip");
        registry.Register<UIAnimation::UIAnimationTrack, Engine::TrackAsset>("UIAnimationTrack");
        registry.Register<UIAnimation::UIAnimationTimelineClip, Engine::PlayableAsset>(
            "UIAnimationTimelineClip");
        registry.Register<UIAnimation::UIAnimationReferenceTimelineClip, Engine::PlayableAsset>(
            "UIAnimationReferenceTimelineClip");
        registry.Register<UIAnimation::UIAnimationSpacerTimelineClip, Engine::PlayableAsset>(
            "UIAnimationSpacerTimelineClip");
        // Library screens declare the screens their requests bring in.
        ContentDeclarations::AddNeeds<TabViewController>(
            [](const TabViewController& tabs, ContentNeeds& needs) {
                needs.Screen(tabs.Name);
                // Unset tabs are skipped, as there is no controller to take a name from.
                for (const auto& tab : tabs._tabControllers)
                    if (tab) needs.Transition(tab.Get().Name);
            });
        ContentDeclarations::AddNeeds<SwitchSceneController>(
            [](const SwitchSceneController& loader, ContentNeeds& needs) {
                needs.Screen(loader.Name);
                // Covers the screen shown once loading is done, which the loader's own name does
                // not reveal.
                DeclareTransition(loader._postLoadTransition, needs);
            });
        return true;
    }();
    (void)registered;
}

} // namespace Vantle
