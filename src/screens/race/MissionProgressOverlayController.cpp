/*
 * Fills the overlay's lines when it opens, then lets the schedule decide on each update which to
 * show or hide. One running count ties the two together: it is the line index while filling and
 * the number of widgets handed to the schedule afterwards. When the schedule reports the end, the
 * overlay asks once to be hidden.
 */
#include "screens/race/MissionProgressOverlayController.h"

#include "framework/ui/UIScreenManager.h"
#include "gamedata/Globals.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/missions/MissionFactory.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/selection/MenuData.h"

#include <cmath>

namespace Tandor {

void MissionProgressOverlayController::OnBeforeTransitionIn() {
    mHideRequested = false;
    // Copied at each opening, so the schedule follows the values set on this controller.
    mSchedule.ShowDuration = _showDuration;
    mSchedule.MissionStagger = _missionStagger;
    MissionProgressOverlay* view = TypedView();
    if (view) view->Setup();
    int count = 0;
    MenuData data = MenuData::Find(Application());
    if (data.Menu && data.Menu->ActiveRaceSession && data.Menu->ActiveRaceSession->NewMissions) {
        if (view) view->SetupNewWidget(count);
        ++count;
        // Cleared once used, so the notice isn't repeated at the next opening.
        data.Menu->ActiveRaceSession->NewMissions = false;
    }
    for (const std::string& id : MissionUniqueIds) {
        const MissionFactory::Mission* mission = nullptr;
        const TitleData::Mission* title = nullptr;
        if (data.Menu && data.Title) {
            auto at = data.Menu->DailyMissions.find(id);
            if (at != data.Menu->DailyMissions.end()) {
                mission = &at->second;
                auto t = data.Title->Missions.find(mission->MissionId);
                if (t != data.Title->Missions.end()) title = &t->second;
            }
        }
        // A mission missing from the menu state or the title data is skipped without raising the
        // count, so the lines stay free of gaps.
        if (!mission || !title) {
            LogSkipped("No mission matching {0}", id);
            continue;
        }
        int current = MissionFactory::GetRaceValueForMissionId(*data.Menu, *mission);
        int target = mission->TargetValue;
        // Only distances are converted, and only for display; progress and target are each rounded
        // to whole miles.
        if (mission->Function == MissionFactory::FunctionType::Kilometers &&
            data.Menu->Units == UnitSystem::Imperial) {
            current = int(std::nearbyint(float(current) * Globals::MiPerKm));
            target = int(std::nearbyint(float(target) * Globals::MiPerKm));
        }
        if (view)
            view->SetupWidget(count, mission->ShortMissionText, FindSprite(Application(), title->ImagePath),
                              current, target);
        ++count;
    }
    mSchedule.Start(count);
    MenuStrings::LocaliseView(view);
}

void MissionProgressOverlayController::OnUpdate() {
    MissionProgressOverlay* view = TypedView();
    bool done = mSchedule.Advance(
        Vantle::OverlayFrameSeconds(),
        [view](int i) {
            if (view) view->Show(i);
        },
        [view](int i) {
            if (view) view->Hide(i);
        });
    if (done && !mHideRequested && ScreenManager()) {
        // The schedule keeps reporting the end on later frames, so this lets the request go out
        // only once.
        mHideRequested = true;
        Vantle::RequestHideOverlay(*ScreenManager(), *this);
    }
}

void MissionProgressOverlayController::OnTransitionOutComplete() {
    MissionUniqueIds.clear();
}

void MissionProgressOverlayController::Describe(
    Engine::FieldTable<MissionProgressOverlayController>& fields) {
    fields.Base<Vantle::UIOverlayControllerOf<MissionProgressOverlay>>();
    fields.Add("_showDuration", &MissionProgressOverlayController::_showDuration);
    fields.Add("_missionStagger", &MissionProgressOverlayController::_missionStagger);
}

} // namespace Tandor
