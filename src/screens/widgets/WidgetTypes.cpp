#include "screens/widgets/WidgetTypes.h"

#include "engine/scene/Template.h"
#include "framework/ui/ScreenTypes.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/CountdownTimerText.h"
#include "screens/widgets/CounterText.h"
#include "screens/widgets/DraggablePanel.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

void RegisterWidgetTypes() {
    static const bool registered = [] {
        Vantle::RegisterScreenTypes();
        Engine::RegisterComponent<LocalisedText>("LocalisedText");
        Engine::RegisterComponent<TimeText>("TimeText");
        Engine::RegisterComponent<CountdownTimerText>("CountdownTimerText");
        Engine::RegisterComponent<CounterText>("CounterText");
        Engine::RegisterComponent<LongPressButton>("LongPressButton");
        Engine::RegisterComponent<PlayablesButton>("PlayablesButton");
        Engine::RegisterComponent<AnimatedToggle>("AnimatedToggle");
        Engine::RegisterComponent<DraggablePanel>("DraggablePanel");
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
