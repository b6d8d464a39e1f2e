/// The strip of daily missions that comes up at the start of a race when its missions have moved
/// on: one line per mission, each sliding in after the one before and away again.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIView.h"

#include <string>
#include <vector>

namespace Engine {
class UISprite;
}

namespace Tandor {

class DailyMissionOverlayWidget;

class MissionProgressOverlay : public Vantle::UIView {
public:
    int WidgetCount() const { return static_cast<int>(mOverlayWidgets.size()); }

    /// Every line off.
    void Setup();
    /// The line tells that new missions have arrived.
    void SetupNewWidget(int index);
    void SetupWidget(int index, const std::string& missionShortString, Engine::UISprite* image,
                     int currentValue, int targetValue);
    void Show(int index);
    void Hide(int index);

    static void Describe(Engine::FieldTable<MissionProgressOverlay>& fields);

protected:
    void OnCreated() override;

private:
    /// Null for an index past the lines.
    DailyMissionOverlayWidget* At(int index) const;

    std::vector<Engine::Handle<DailyMissionOverlayWidget>> mOverlayWidgets; ///< In the view's order.
};

} // namespace Tandor
