/*
 * Registers the widget components and timeline types under the names content uses for them, after
 * the engine and framework types they build on. It also connects clip players to the content
 * check, through a function that reports the clips and markers their timelines provide. All of it
 * runs once, on the first call.
 */
#include "screens/widgets/WidgetTypes.h"

#include "engine/core/fields/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineTypes.h"
#include "engine/ui/UITypes.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "framework/ui/ScreenTypes.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/CountdownTimerText.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/DraggablePanel.h"
#include "screens/widgets/ExpandableWidget.h"
#include "screens/widgets/FillTimerWidget.h"
#include "screens/widgets/FlexibleGrid.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/OptionsWidget.h"
#include "screens/widgets/PaginatedView.h"
#include "screens/widgets/PlayablesButton.h"
#include "screens/widgets/RecyclingScrollRect.h"
#include "screens/widgets/UIGradientAnimationTrack.h"
#include "screens/widgets/UVScroller.h"
#include "screens/widgets/WidgetScaleTrack.h"

namespace Tandor {

namespace {

/// The clips a clip player can play, for the content check: the segments its timelines are cut
/// into (or a whole timeline by its container's name), and the event markers it passes on.
void OfferPlayables(const Vantle::PlayablesController& player, Vantle::ContentOffer& offer) {
    for (const Vantle::PlayablesController::PlayableContainer& container : player._playables) {
        // The asset may be absent. The container is then still offered by its own name below.
        const Engine::TimelineAsset* asset = container.Asset.TryGet();
        bool segmented = false;
        if (asset)
            for (const auto& marker : asset->Markers) {
                if (auto* segment = dynamic_cast<const Vantle::TimelineSegmentMarker*>(marker.get())) {
                    // Segments carry their own wrap mode, and the container's counts only when the
                    // whole timeline is offered as one clip.
                    offer.Clip(segment->Name, segment->WrapMode == Engine::DirectorWrapMode::Loop);
                    segmented = true;
                } else if (auto* event = dynamic_cast<const Vantle::TimelineEventMarker*>(marker.get())) {
                    offer.Marker(event->Name);
                }
            }
        // Event markers do not count as segments, so a timeline with nothing but events is still
        // offered whole. A container with neither segments nor a name offers no clip.
        if (!segmented && !container.Name.empty())
            offer.Clip(container.Name, container.WrapMode == Engine::DirectorWrapMode::Loop);
    }
}

} // namespace

void RegisterWidgetTypes() {
    // The initialiser of a static local runs once, even with several threads calling, and later
    // calls skip it. If it throws, the next call runs it again from the top.
    static const bool registered = [] {
        // These come first because the widget types below derive from engine and framework types.
        Engine::RegisterUITypes();
        Engine::RegisterTimelineTypes();
        Vantle::RegisterScreenTypes();
        // The string is the name content refers to, so renaming a class must leave it as it is, or
        // existing content no longer finds the type.
        Engine::RegisterComponent<LocalisedText>("LocalisedText");
        Engine::RegisterComponent<TimeText>("TimeText");
        Engine::RegisterComponent<CountdownTimerText>("CountdownTimerText");
        Engine::RegisterComponent<CounterText>("CounterText");
        Engine::RegisterComponent<LongPressButton>("LongPressButton");
        Engine::RegisterComponent<PlayablesButton>("PlayablesButton");
        Engine::RegisterComponent<AnimatedToggle>("AnimatedToggle");
        Engine::RegisterComponent<DraggablePanel>("DraggablePanel");
        Engine::RegisterComponent<OptionsWidget>("OptionsWidget");
        Engine::RegisterComponent<PaginatedView>("PaginatedView");
        Engine::RegisterComponent<ExpandableWidget>("ExpandableWidget");
        Engine::RegisterComponent<FillTimerWidget>("FillTimerWidget");
        Engine::RegisterComponent<FlexibleGrid>("FlexibleGrid");
        Engine::RegisterComponent<UVScroller>("UVScroller");
        Engine::RegisterComponent<RecyclingScrollRect>("RecyclingScrollRect");
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
        // Tracks and clips are assets and not components, so they go to the registry directly,
        // each with the asset base it is registered under.
        registry.Register<WidgetScaleTrack, Engine::TrackAsset>("WidgetScaleTrack");
        registry.Register<WidgetScaleClip, Engine::PlayableAsset>("WidgetScaleClip");
        registry.Register<UIGradientAnimationTrack, Engine::TrackAsset>("UIGradientAnimationTrack");
        // Kept inside the guarded block so that repeated calls do not add the source again.
        Vantle::ContentDeclarations::AddSource<Vantle::PlayablesController>(OfferPlayables);
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
