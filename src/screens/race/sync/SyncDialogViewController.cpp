/*
 * Lists the tracks whose ghost is missing and, on a long press of confirm, has the player data
 * roll those times back. The way in builds the text and the track ids; confirm runs the rollback,
 * then a refresh of the track results, and leaves through _quitTransition once both succeed. mBusy
 * is set while either request runs and turns away further confirms and the back action.
 */
#include "screens/race/sync/SyncDialogViewController.h"

#include "engine/core/Log.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/Globals.h"
#include "gamedata/player/PlayerData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/ScreenNeeds.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/sync/SyncViewController.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {

SyncDialogViewController::SyncDialogViewController(std::string name)
    : Vantle::UIViewControllerOf<SyncView>(std::move(name)) {
    // The back key leaves as "later" does, but not while the server is being asked.
    _backHandler = BackHandlerType::Code;
}

// Serves the close button as well as the back key, so both obey the same busy check.
void SyncDialogViewController::HandleTransitionBack() {
    if (!mBusy) Transition(_backTransition);
}

void SyncDialogViewController::OnBeforeTransitionIn() {
    mRollbackTrackIds.clear();
    mBusy = false;
    GhostSyncLists lists;
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    // The last argument keeps only missing ghosts. Without player or title data the lists stay
    // empty, and confirm then skips the rollback.
    if (player && title) lists = GhostSyncLists::Build(*player, *title, GhostSyncEntryFormat(), true);
    mRollbackTrackIds = lists.MissingTrackIds;
    SyncView* view = TypedView();
    if (!view) return;
    view->Refresh(false, SyncView::GhostUploadResult::BadLocalFile, {}, {}, lists.Missing);
    MenuStrings::LocaliseView(view);
}

void SyncDialogViewController::OnTransitionInComplete() {
    SyncView* view = TypedView();
    if (!view) return;
    mButtons.Listen(view->CloseButton, [this] { HandleTransitionBack(); });
    if (!view->ConfirmButton) return;
    // Hooked only after the transition in, so a press during it does not reach OnConfirmPressed.
    // The button is remembered so that OnBeforeTransitionOut removes the listener from the same
    // one.
    mConfirmButton = view->ConfirmButton;
    mLongPressListener = mConfirmButton->AddLongPressListener([this] { OnConfirmPressed(); });
}

void SyncDialogViewController::OnBeforeTransitionOut() {
    mButtons.Clear();
    if (PlayablesButton* button = mConfirmButton.TryGet(); button && mLongPressListener)
        button->RemoveLongPressListener(mLongPressListener);
    mConfirmButton = {};
    mLongPressListener = 0;
}

void SyncDialogViewController::SetInteractable(bool interactable) {
    if (Vantle::UIView* view = View()) view->SetInteractable(interactable);
}

void SyncDialogViewController::ShowFailure() {
    // Comes first so that the widget changes even when there is no overlay to show.
    if (SyncView* view = TypedView()) view->RefreshWidgetOnly(false, true, false);
    GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
    if (!overlay || !ScreenManager()) return;
    overlay->ErrorStringId = NetworkErrorStringId;
    Menu::ShowOverlay(ScreenManager(), overlay);
}

void SyncDialogViewController::OnConfirmPressed() {
    if (mBusy || !HasFocus()) return;
    // The ids are also empty after a rollback that went through but whose refresh failed, so
    // confirming again repeats just the refresh.
    if (mRollbackTrackIds.empty()) {
        RefreshAndLeave();
        return;
    }
    PlayerData* player = Menu::Player(Application());
    if (!player) {
        ShowFailure();
        return;
    }
    mBusy = true;
    SetInteractable(false);
    if (SyncView* view = TypedView()) view->RefreshWidgetOnly(false, false, true);
    // The answer may come after this controller is gone, so the callback checks the weak pointer
    // before it touches a member.
    std::weak_ptr<bool> alive = mAlive;
    player->RollbackCampaignTrackTimes(mRollbackTrackIds, [this, alive](bool ok) {
        if (alive.expired()) return;
        mBusy = false;
        if (ok) {
            RefreshAndLeave();
            return;
        }
        // The ids are kept after a failed rollback, so another long press asks for the same tracks
        // again.
        SetInteractable(true);
        ShowFailure();
    });
}

void SyncDialogViewController::RefreshAndLeave() {
    mRollbackTrackIds.clear();
    if (SyncView* view = TypedView()) view->RefreshWidgetOnly(false, false, true);
    PlayerData* player = Menu::Player(Application());
    if (!player) {
        ShowFailure();
        return;
    }
    mBusy = true;
    SetInteractable(false);
    std::weak_ptr<bool> alive = mAlive;
    player->Refresh(std::vector<std::string>{Globals::PlayerDataKey_Tracks}, [this, alive](bool ok) {
        if (alive.expired()) return;
        mBusy = false;
        SetInteractable(true);
        if (!ok) {
            ShowFailure();
            return;
        }
        // Leaves only while the dialog has the focus; otherwise it stays where it is and logs a
        // warning.
        if (HasFocus())
            Transition(_quitTransition);
        else
            Engine::Log::Warning(
                "The missing-ghost dialog lost the focus before the track results came back.");
    });
}

void SyncDialogViewController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    DeclareScreen(*this, needs, {&_quitTransition, &_backTransition}, {});
    DeclareSyncStrings(needs);
    needs.String(NetworkErrorStringId);
}

void SyncDialogViewController::Describe(Engine::FieldTable<SyncDialogViewController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<SyncView>>();
    fields.Add("_genericErrorOverlayController", &SyncDialogViewController::_genericErrorOverlayController);
    fields.Add("_quitTransition", &SyncDialogViewController::_quitTransition);
}

} // namespace Tandor
