#include "screens/widgets/WidgetTypes.h"

#include "engine/scene/Template.h"
#include "engine/ui/UITypes.h"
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
#include "screens/widgets/UVScroller.h"

namespace Tandor {

void RegisterWidgetTypes() {
    static const bool registered = [] {
        Engine::RegisterUITypes();
        Vantle::RegisterScreenTypes();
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
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
