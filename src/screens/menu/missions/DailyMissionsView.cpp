/*
 * Passes the controller's mission data on to the cells and runs the list's opening animation. For
 * each refresh the controller first updates the cells, where RefreshWidgetState notes new missions
 * in mAnyNew, and then calls Setup, which uses that flag with mHasSetup to choose the animation.
 * EntryRoutine plays it and starts the progress bars last. Claims go the other way, from a cell
 * through OnClaimMission to the controller. ResetView begins a visit and Stop ends it.
 */
#include "screens/menu/missions/DailyMissionsView.h"

#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/missions/DailyMissionEntryWidget.h"
#include "screens/menu/missions/DailyMissionRewardWidget.h"
#include "screens/race/RewardWidget.h"
#include "screens/widgets/FillTimerWidget.h"

namespace Tandor {

void DailyMissionsView::OnCreated() {
    for (const auto& cell : _missionEntryWidgets)
        if (DailyMissionEntryWidget* widget = cell.TryGet())
            widget->OnClaim.Add(*this, [this](int index) { OnClaimMission.Invoke(index); });
}

// Null for an index outside the list and for a cell that has gone, so callers test the result and
// a day with more missions than cells does no harm.
DailyMissionEntryWidget* DailyMissionsView::Cell(int index) const {
    return index >= 0 && index < int(_missionEntryWidgets.size())
               ? _missionEntryWidgets[size_t(index)].TryGet()
               : nullptr;
}

bool DailyMissionsView::Animating() const {
    return _missionRewardWidget && !_missionRewardWidget->IsAtTarget();
}

void DailyMissionsView::Setup(int dailyPointsBalance, int dailyPointsTarget,
                              Engine::DateTime expireDateTime) {
    if (_missionRewardWidget) _missionRewardWidget->Setup(dailyPointsBalance, dailyPointsTarget);
    if (_fillTimerWidget) _fillTimerWidget->Setup(expireDateTime);
    // Nothing new shows the list open. New missions on the first setup start it closed, and
    // EntryRoutine opens it. New missions later play no state here, as EntryRoutine closes the
    // list from where it is.
    if (_contentPlayablesController) {
        if (!mAnyNew)
            _contentPlayablesController->Play(OpenAnimationState);
        else if (!mHasSetup)
            _contentPlayablesController->Play(ClosedAnimationState);
    }
    // A refresh can come while the last routine still waits; two of them would play clips over
    // each other.
    if (mTransitionCoroutine.IsRunning()) StopTask(mTransitionCoroutine);
    // The flags go in by value before they change below, so the routine keeps what held at this
    // setup.
    mTransitionCoroutine = StartTask(EntryRoutine(mHasSetup, mAnyNew));
    mHasSetup = true;
    mAnyNew = false;
}

Engine::Task DailyMissionsView::EntryRoutine(bool wasSetUp, bool anyNew) {
    co_await Engine::NextFrame();
    if (Vantle::PlayablesController* own = Playables()) {
        // Waits run over many frames and the controller may go in between; a handle then reads as
        // empty and ends the wait, where a plain pointer would dangle.
        Engine::Handle<Vantle::PlayablesController> clips = own;
        co_await Engine::WaitUntil([clips] { return !clips || clips->IsFinished(); });
    }
    Engine::Handle<Vantle::PlayablesController> content = _contentPlayablesController;
    auto contentDone = [content] { return !content || content->IsFinished(); };
    // Only a list already on show has to close first. On a first setup it starts closed, so just
    // the opening plays.
    if (wasSetUp && anyNew && content) {
        content->Play(ClosingTransitionAnimation);
        co_await Engine::WaitUntil(contentDone);
    }
    if (anyNew && content) {
        content->Play(OpeningTransitionAnimation);
        co_await Engine::WaitUntil(contentDone);
    }
    // Comes after the waits, so that progress does not run inside a closed or moving list.
    for (const auto& cell : _missionEntryWidgets)
        if (DailyMissionEntryWidget* widget = cell.TryGet(); widget && widget->CanAnimate)
            widget->StartAnimateProgress();
}

// Leaves mHasSetup alone, so if the visit began without missions, a list that comes later still
// opens as a first one.
void DailyMissionsView::SetupEmpty(int dailyPointsBalance, int dailyPointsTarget) {
    if (_missionRewardWidget) _missionRewardWidget->Setup(dailyPointsBalance, dailyPointsTarget);
    BlankWidgets(0);
}

void DailyMissionsView::BlankWidgets(int firstIndex) {
    // A negative index is raised to 0 first; cast to size_t it would become huge and blank
    // nothing.
    for (size_t i = size_t(std::max(firstIndex, 0)); i < _missionEntryWidgets.size(); ++i)
        if (DailyMissionEntryWidget* widget = _missionEntryWidgets[i].TryGet()) widget->Disable();
}

void DailyMissionsView::SetupWidget(int widgetIndex, const std::string& titleStringId,
                                    const std::string& progressText, Engine::UISprite* image,
                                    const std::string& missionText, int rewardValue, int targetValue,
                                    VIPLevels missionVipLevel, VIPLevels playerVipLevel, bool convertToMi) {
    if (DailyMissionEntryWidget* cell = Cell(widgetIndex))
        cell->Setup(widgetIndex, titleStringId, progressText, image, missionText, rewardValue, targetValue,
                    missionVipLevel, playerVipLevel, convertToMi);
}

void DailyMissionsView::RefreshWidgetState(int widgetIndex, int currentValue, int targetValue, int seenValue,
                                           bool claimed, bool claiming, bool locked, bool isNew,
                                           bool isRefresh) {
    // Noted before the cell is looked up, so a new mission counts even without a cell. The flag is
    // only raised here; Setup and ResetView clear it.
    if (isNew) mAnyNew = true;
    if (DailyMissionEntryWidget* cell = Cell(widgetIndex))
        cell->Refresh(Playables(), currentValue, targetValue, seenValue, claimed, claiming, locked,
                      isRefresh);
}

void DailyMissionsView::ResetView(int dailyPointsBalance) {
    if (_missionRewardWidget) _missionRewardWidget->ResetWidget(dailyPointsBalance);
    mHasSetup = false;
    mAnyNew = false;
}

void DailyMissionsView::Stop() {
    if (mTransitionCoroutine.IsRunning()) StopTask(mTransitionCoroutine);
    mTransitionCoroutine = {};
    // The cells run their progress on their own once started, so stopping the routine alone would
    // not stop them.
    for (const auto& cell : _missionEntryWidgets)
        if (DailyMissionEntryWidget* widget = cell.TryGet()) widget->Stop();
}

void DailyMissionsView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // The two transitions are declared as waited on because EntryRoutine does not go on until they
    // finish; the two states are just played.
    needs.Clip(ClosedAnimationState, "_contentPlayablesController")
        .Clip(OpenAnimationState, "_contentPlayablesController")
        .WaitsOn(ClosingTransitionAnimation, "_contentPlayablesController")
        .WaitsOn(OpeningTransitionAnimation, "_contentPlayablesController");
}

void DailyMissionsView::Describe(Engine::FieldTable<DailyMissionsView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("InfoButton", &DailyMissionsView::InfoButton);
    fields.Add("CloseButton", &DailyMissionsView::CloseButton);
    fields.Add("RewardWidget", &DailyMissionsView::RewardWidget);
    fields.Add("_contentPlayablesController", &DailyMissionsView::_contentPlayablesController);
    fields.Add("_missionEntryWidgets", &DailyMissionsView::_missionEntryWidgets);
    fields.Add("_missionRewardWidget", &DailyMissionsView::_missionRewardWidget);
    fields.Add("_fillTimerWidget", &DailyMissionsView::_fillTimerWidget);
}

} // namespace Tandor
