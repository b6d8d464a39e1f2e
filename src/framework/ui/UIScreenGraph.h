/// The screen graph as content writes it: the first screens, the default looks of transitions and
/// overlays, the root canvas, and the screen events with the screens they push. The screen
/// manager takes its settings from it at start-up.
#pragma once
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIScreenManager.h"

namespace Vantle {

class UIScreenGraph : public Engine::Asset, public IContentNeeds {
public:
    explicit UIScreenGraph(std::string name = {}) : Engine::Asset(std::move(name)) {}

    Engine::Handle<UITransitionController> InitialTransition;
    std::vector<Engine::Handle<UIViewController>> LaunchControllers;
    Engine::Handle<UITransitionController> DefaultTransition;
    Engine::Handle<UIOverlayTransitionController> DefaultOverlayTransition;
    Engine::Handle<UIViewTemplate> CanvasTemplate;
    int OverlaySortIndexStart = 99;
    std::vector<Engine::Handle<UIOverlayController>> PreloadOverlays;
    std::vector<UIScreenManager::EventControllerContainer> EventControllers;

    void ApplyTo(UIScreenManager& manager) const;
    void DeclareContentNeeds(ContentNeeds& needs) const override;

    static void Describe(Engine::FieldTable<UIScreenGraph>& fields);
};

/// The screens a request brings in, for the content check.
void DeclareTransition(const UITransitionProperties& request, ContentNeeds& needs);

} // namespace Vantle
