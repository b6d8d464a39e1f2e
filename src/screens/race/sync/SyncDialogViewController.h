/// The dialog the menu opens when some of the player's track times have lost their ghost files:
/// it lists those tracks and, on a long press, asks the server to roll their times back, then
/// reads the track results again and closes.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UITransitionProperties.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/ButtonListeners.h"
#include "screens/race/sync/GhostSyncLists.h"
#include "screens/race/sync/SyncView.h"

#include <memory>
#include <string>
#include <vector>

namespace Tandor {

class GenericErrorOverlayController;

class SyncDialogViewController : public Vantle::UIViewControllerOf<SyncView>, public Vantle::IContentNeeds {
public:
    explicit SyncDialogViewController(std::string name = {});

    static constexpr const char* NetworkErrorStringId = "CONNECTION_ERROR";
    static constexpr const char* GhostUnsyncedDataEntryStringId =
        GhostSyncLists::GhostUnsyncedDataEntryStringId;
    static constexpr const char* NoneString = GhostSyncLists::NoneString;
    static constexpr const char* MissingColorTagStart = GhostSyncLists::MissingColorTagStart;
    static constexpr const char* MissingColorTagEnd = GhostSyncLists::MissingColorTagEnd;
    static constexpr const char* LineBreakTag = GhostSyncLists::LineBreakTag;

    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    Vantle::UITransitionProperties _quitTransition; ///< Leaves the dialog once the results are read again.

    const std::vector<std::string>& RollbackTrackIds() const { return mRollbackTrackIds; }
    /// Rolls the listed tracks back (when there are any), then refreshes and leaves.
    void OnConfirmPressed();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<SyncDialogViewController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;
    void HandleTransitionBack() override;

private:
    void RefreshAndLeave();
    void ShowFailure();
    void SetInteractable(bool interactable);

    std::vector<std::string> mRollbackTrackIds;
    Engine::Handle<PlayablesButton> mConfirmButton;
    Engine::Event<>::ListenerId mLongPressListener = 0;
    ButtonListeners mButtons;
    bool mBusy = false;
    /// Answers that come after this dialog has gone do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Tandor
