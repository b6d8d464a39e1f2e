/*
 * Turns sync facts into one of four animation clips and plays it. The Refresh overloads pick a
 * clip through StateFor and pass it to SetState, which records it and tries to play it; if the
 * player cannot play yet, Update tries again each frame. The recorded state also decides whether a
 * click is passed on to ButtonHandler.
 */
#include "screens/race/sync/DataSyncWidget.h"

#include "engine/ui/widgets/Button.h"
#include "framework/ui/PlayablesController.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/player/PlayerData.h"

namespace Tandor {

// The first match wins: syncing hides an error, and an error hides ready data. With an error
// during a running sync the clip is Syncing; once the sync ends it is Attention.
const char* DataSyncWidget::StateFor(bool hasDataReady, bool hasError, bool isSyncing,
                                     bool showIdleAsDefault) {
    if (isSyncing) return SyncingStateAnimationName;
    if (hasError) return AttentionStateAnimationName;
    if (hasDataReady || showIdleAsDefault) return IdleStateAnimationName;
    return DisabledStateAnimationName;
}

// Attention comes before syncing here, unlike in the summary: a Missing ghost stays at Attention
// while uploads run, and only a Local one turns to Syncing.
const char* DataSyncWidget::StateFor(GhostStatus ghostStatus, bool isSyncing) {
    switch (ghostStatus) {
    case GhostStatus::Missing:
    case GhostStatus::OtherDevice:
        return AttentionStateAnimationName;
    case GhostStatus::Local:
        return isSyncing ? SyncingStateAnimationName : IdleStateAnimationName;
    case GhostStatus::None:
    case GhostStatus::Cloud:
        break;
    }
    return DisabledStateAnimationName;
}

void DataSyncWidget::Refresh(bool hasDataReady, bool hasError, bool isSyncing) {
    SetState(StateFor(hasDataReady, hasError, isSyncing, _showIdleAsDefault));
}

void DataSyncWidget::Refresh(GhostStatus ghostStatus, bool isSyncing) {
    SetState(StateFor(ghostStatus, isSyncing));
}

void DataSyncWidget::Refresh(const PlayerData* player, const Ghosts::GhostFileService* service) {
    int local = 0, missing = 0, otherDevice = 0;
    if (player) player->GetTrackResultGhostStatus(local, missing, otherDevice);
    bool uploadErrors = service && service->UploadErrorCount() > 0;
    // Two local ghosts and one on another device give Attention, or Syncing while uploads run.
    Refresh(local > 0, missing > 0 || otherDevice > 0 || uploadErrors, service && service->SyncingGhosts());
}

void DataSyncWidget::OnButtonClicked() {
    if (mState == DisabledStateAnimationName) return;
    ButtonHandler.Invoke();
}

void DataSyncWidget::Awake() {
    // The listener captures `this`, which is why OnDestroy has to remove it.
    if (_button) mClickListener = _button->Clicked.Add([this] { OnButtonClicked(); });
    SetState(DisabledStateAnimationName);
}

void DataSyncWidget::OnDestroy() {
    if (_button && mClickListener) _button->Clicked.Remove(mClickListener);
    mClickListener = 0;
}

void DataSyncWidget::Update() {
    if (mPending) ApplyState();
}

void DataSyncWidget::SetState(const char* clip) {
    mState = clip;
    ApplyState();
}

void DataSyncWidget::ApplyState() {
    Vantle::PlayablesController* player = _playablesController.TryGet();
    // A hidden view's player is switched off; the state shows once the view is.
    mPending = !player || !player->Enabled();
    if (mPending) return;
    // A clip that has run to its end is played again even if it is the wanted one.
    if (player->ActiveClipName() != mState || player->IsFinished()) player->Play(mState);
}

void DataSyncWidget::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip : {DisabledStateAnimationName, SyncingStateAnimationName,
                             AttentionStateAnimationName, IdleStateAnimationName})
        needs.Clip(clip, "_playablesController");
}

void DataSyncWidget::Describe(Engine::FieldTable<DataSyncWidget>& fields) {
    fields.Add("_showIdleAsDefault", &DataSyncWidget::_showIdleAsDefault);
    fields.Add("_button", &DataSyncWidget::_button);
    fields.Add("_playablesController", &DataSyncWidget::_playablesController);
}

} // namespace Tandor
