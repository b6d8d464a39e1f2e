/// Shows how the day's missions moved on, over the race's countdown: the screen that opens it
/// names the missions; the lines come one after another and the overlay closes itself once the
/// last has gone.
#pragma once

#include "framework/ui/UIOverlayController.h"
#include "screens/race/MissionOverlaySchedule.h"
#include "screens/race/MissionProgressOverlay.h"

#include <string>
#include <vector>

namespace Tandor {

class MissionProgressOverlayController : public Vantle::UIOverlayControllerOf<MissionProgressOverlay> {
public:
    using UIOverlayControllerOf<MissionProgressOverlay>::UIOverlayControllerOf;

    float _showDuration = 2;       ///< Seconds each line stays.
    float _missionStagger = 0.75f; ///< Seconds between one line and the next.
    /// Keys of the menu state's daily missions; cleared once the overlay has gone.
    std::vector<std::string> MissionUniqueIds;

    int DisplayingWidgetCount() const { return mSchedule.WidgetCount(); }

    static void Describe(Engine::FieldTable<MissionProgressOverlayController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;
    void OnTransitionOutComplete() override;

private:
    MissionOverlaySchedule mSchedule;
    bool mHideRequested = false;
};

} // namespace Tandor
