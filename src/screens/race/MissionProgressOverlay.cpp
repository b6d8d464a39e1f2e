/*
 * Gathers the line widgets below the view when it is created and passes calls on to them by index.
 * Lookups share one checked helper, so a call for an index outside the lines, or for a widget that
 * has gone, does nothing; callers may therefore count more missions than there are lines.
 */
#include "screens/race/MissionProgressOverlay.h"

#include "engine/scene/SceneObject.h"
#include "screens/menu/missions/DailyMissionOverlayWidget.h"

namespace Tandor {

void MissionProgressOverlay::OnCreated() {
    // Emptied first, so that running this again can't list a widget twice.
    mOverlayWidgets.clear();
    for (DailyMissionOverlayWidget* widget :
         GetSceneObject().GetComponentsInChildren<DailyMissionOverlayWidget>(true))
        mOverlayWidgets.emplace_back(widget);
}

DailyMissionOverlayWidget* MissionProgressOverlay::At(int index) const {
    // Checked before the cast below, which would turn -1 into a huge position.
    if (index < 0 || index >= WidgetCount()) return nullptr;
    return mOverlayWidgets[static_cast<size_t>(index)].TryGet();
}

void MissionProgressOverlay::Setup() {
    for (int i = 0; i < WidgetCount(); ++i)
        if (DailyMissionOverlayWidget* widget = At(i)) widget->Disable();
}

void MissionProgressOverlay::SetupNewWidget(int index) {
    if (DailyMissionOverlayWidget* widget = At(index)) widget->SetupAsNew();
}

void MissionProgressOverlay::SetupWidget(int index, const std::string& missionShortString,
                                         Engine::UISprite* image, int currentValue, int targetValue) {
    if (DailyMissionOverlayWidget* widget = At(index))
        widget->Setup(missionShortString, image, currentValue, targetValue);
}

void MissionProgressOverlay::Show(int index) {
    if (DailyMissionOverlayWidget* widget = At(index)) widget->Show();
}

void MissionProgressOverlay::Hide(int index) {
    if (DailyMissionOverlayWidget* widget = At(index)) widget->Hide();
}

void MissionProgressOverlay::Describe(Engine::FieldTable<MissionProgressOverlay>& fields) {
    fields.Base<Vantle::UIView>();
}

} // namespace Tandor
