/*
 * Copies the authored screen settings into a screen manager and reports by name the screens that
 * the content refers to. ApplyTo has to run before the manager's Initialize, which reads the
 * canvas template, preloads, launch list and first transition.
 */
#include "framework/ui/UIScreenGraph.h"

namespace Vantle {

void UIScreenGraph::ApplyTo(UIScreenManager& manager) const {
    // Lists are replaced rather than merged, so applying a second graph leaves nothing of the
    // first.
    manager._initialTransition = InitialTransition;
    manager._launchControllers = LaunchControllers;
    manager._defaultTransition = DefaultTransition;
    manager._defaultOverlayTransition = DefaultOverlayTransition;
    manager._canvasTemplate = CanvasTemplate;
    manager._overlaySortIndexStart = OverlaySortIndexStart;
    manager._preloadOverlays = PreloadOverlays;
    manager._eventControllers = EventControllers;
}

void UIScreenGraph::DeclareContentNeeds(ContentNeeds& needs) const {
    // The front controller is the default first screen, so it is declared as the launch need and
    // again as a transition target below. If the front handle is empty, no launch need is
    // declared, even when later entries are set.
    if (!LaunchControllers.empty() && LaunchControllers.front())
        needs.Launch(LaunchControllers.front().Get().Name);
    for (const auto& controller : LaunchControllers)
        if (controller) needs.Transition(controller.Get().Name);
    for (const auto& event : EventControllers)
        if (event.DefaultViewController) needs.Transition(event.DefaultViewController.Get().Name);
}

void DeclareTransition(const UITransitionProperties& request, ContentNeeds& needs) {
    if (request.ToController) needs.Transition(request.ToController.Get().Name);
}

void UIScreenGraph::Describe(Engine::FieldTable<UIScreenGraph>& fields) {
    fields.Add("InitialTransition", &UIScreenGraph::InitialTransition);
    fields.Add("LaunchControllers", &UIScreenGraph::LaunchControllers);
    fields.Add("DefaultTransition", &UIScreenGraph::DefaultTransition);
    fields.Add("DefaultOverlayTransition", &UIScreenGraph::DefaultOverlayTransition);
    fields.Add("CanvasTemplate", &UIScreenGraph::CanvasTemplate);
    fields.Add("OverlaySortIndexStart", &UIScreenGraph::OverlaySortIndexStart);
    fields.Add("PreloadOverlays", &UIScreenGraph::PreloadOverlays);
    fields.Add("EventControllers", &UIScreenGraph::EventControllers);
}

} // namespace Vantle
