/// The daily missions screen's view: one cell per mission of the day, the daily-points bar, the
/// time left, the current daily reward, and the info and close buttons. New missions fold the
/// list shut and open it again; then every cell with unseen progress runs its bar.
#pragma once
#include "engine/core/DateTime.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "gamedata/Globals.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class UISprite;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class DailyMissionEntryWidget;
class DailyMissionRewardWidget;
class FillTimerWidget;
class RewardWidget;

class DailyMissionsView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* ClosedAnimationState = "State_Closed";
    static constexpr const char* ClosingTransitionAnimation = "Transition_Closing";
    static constexpr const char* OpenAnimationState = "State_Open";
    static constexpr const char* OpeningTransitionAnimation = "Transition_Opening";

    Engine::Handle<Engine::Button> InfoButton, CloseButton;
    Engine::Event<int> OnClaimMission;
    Engine::Handle<Tandor::RewardWidget> RewardWidget;
    Engine::Handle<Vantle::PlayablesController> _contentPlayablesController;
    /// By position in the sorted mission list.
    std::vector<Engine::Handle<DailyMissionEntryWidget>> _missionEntryWidgets;
    Engine::Handle<DailyMissionRewardWidget> _missionRewardWidget;
    Engine::Handle<FillTimerWidget> _fillTimerWidget;
    Engine::TaskHandle mTransitionCoroutine;
    bool mHasSetup = false;
    bool mAnyNew = false;

    /// The points bar shows a value other than its target.
    bool Animating() const;

    void Setup(int dailyPointsBalance, int dailyPointsTarget, Engine::DateTime expireDateTime);
    void SetupEmpty(int dailyPointsBalance, int dailyPointsTarget);
    void SetupWidget(int widgetIndex, const std::string& titleStringId, const std::string& progressText,
                     Engine::UISprite* image, const std::string& missionText, int rewardValue,
                     int targetValue, VIPLevels missionVipLevel, VIPLevels playerVipLevel, bool convertToMi);
    void RefreshWidgetState(int widgetIndex, int currentValue, int targetValue, int seenValue, bool claimed,
                            bool claiming, bool locked, bool isNew, bool isRefresh);
    /// Blanks the cells from `firstIndex` on.
    void BlankWidgets(int firstIndex);
    void ResetView(int dailyPointsBalance);
    void Stop();
    DailyMissionEntryWidget* Cell(int index) const;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<DailyMissionsView>& fields);

protected:
    void OnCreated() override;

private:
    Engine::Task EntryRoutine(bool wasSetUp, bool anyNew);
};

} // namespace Tandor
