/*
 * Fills the sync page from plain values handed in by its callers: an upload flag, a failure reason
 * and three blocks of ready-made lines. Refresh drives the whole page: it sets the icon through
 * RefreshWidgetOnly, shows or clears the list joined by ListText, then shows the two ids picked by
 * Message. Fixed messages go in as string ids for a later localisation pass, while the list goes
 * in as finished text. A text whose handle is unset is skipped.
 */
#include "screens/race/sync/SyncView.h"

#include "engine/ui/widgets/Button.h"
#include "screens/race/sync/DataSyncWidget.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/PlayablesButton.h"

namespace Tandor {
namespace {

/// An id the next localisation shows; empty clears the text.
void ShowStringId(LocalisedText* text, const char* id) {
    if (!text) return;
    text->RichText = true;
    if (id && *id) {
        // An earlier call may have cleared this same widget and left the flag on, so it is turned
        // off before a new id goes in.
        text->ScriptedText = false;
        text->SetStringId(id);
    } else {
        // The id goes first: if the old one stayed on the widget, the next localisation could
        // bring its text back.
        text->SetStringId({});
        text->ScriptedText = true;
        text->SetLocalisedText(std::string());
    }
}

} // namespace

// The order of the checks is the priority. A running upload hides every problem, and lost or
// other-device ghosts hide the upload reason: NoServerConnection with hasMissing set gives the
// missing-file pair, not the connection one. When both file problems exist, the body speaks of the
// other device.
std::pair<const char*, const char*> SyncView::Message(bool isSyncing, GhostUploadResult latestErrorReason,
                                                      bool hasWrongDevice, bool hasMissing) {
    if (isSyncing) return {GhostSyncStateSyncingStringId, ""};
    if (hasWrongDevice || hasMissing)
        return {GhostSyncErrorHeaderMissingFileStringId,
                hasWrongDevice ? GhostSyncErrorOtherDeviceStringId : GhostSyncErrorMissingFileStringId};
    switch (latestErrorReason) {
    case GhostUploadResult::Success:
        return {GhostSyncStateOKStringId, ""};
    case GhostUploadResult::UnexpectedFile:
    case GhostUploadResult::NoClientConnection:
        return {GhostSyncErrorHeaderNoConnectionClient, GhostSyncErrorNoConnectionClient};
    case GhostUploadResult::NoServerConnection:
        return {GhostSyncErrorHeaderNoConnectionServer, GhostSyncErrorNoConnectionServer};
    case GhostUploadResult::RefusedBanned:
        return {GhostSyncErrorHeaderServerRefused, GhostSyncErrorBanned};
    case GhostUploadResult::RefusedCheat:
        return {GhostSyncErrorHeaderServerRefused, GhostSyncErrorServerRefused};
    case GhostUploadResult::BadLocalFile:
        return {GhostSyncErrorHeaderMissingFileStringId, GhostSyncErrorMissingFileStringId};
    }
    // A reason from a newer upload server: the player still learns that something failed.
    return {GhostSyncErrorHeaderNoConnectionServer, GhostSyncErrorNoConnectionServer};
}

// The incoming lines already end in a break, so the one added here leaves an empty line between
// blocks: "A<br>", "" and "C<br>" become "A<br><br>C<br>". The missing block comes last and gets
// none.
std::string SyncView::ListText(const std::string& unsyncedData, const std::string& wrongDeviceData,
                               const std::string& missingData) {
    std::string list;
    if (!unsyncedData.empty()) list += unsyncedData + LineBreakTag;
    if (!wrongDeviceData.empty()) list += wrongDeviceData + LineBreakTag;
    list += missingData;
    return list;
}

void SyncView::Refresh(bool isSyncing, GhostUploadResult latestErrorReason, const std::string& unsyncedData,
                       const std::string& wrongDeviceData, const std::string& missingData) {
    // Lost and other-device ghosts put the icon in its error state even when the last upload
    // succeeded. They do not count as data ready, which stands for the unsynced lines alone.
    bool attention = !missingData.empty() || !wrongDeviceData.empty();
    RefreshWidgetOnly(!unsyncedData.empty(), latestErrorReason != GhostUploadResult::Success || attention,
                      isSyncing);

    if (unsyncedData.empty() && !attention) {
        ShowStringId(_unsyncedDataHeaderText.TryGet(), nullptr);
        ShowStringId(_unsyncedDataText.TryGet(), nullptr);
    } else {
        ShowStringId(_unsyncedDataHeaderText.TryGet(), GhostUnsyncedDataHeaderStringId);
        if (LocalisedText* list = _unsyncedDataText.TryGet()) {
            // Track names and times from the game's own data, with the colour tags of the lines.
            list->RichText = true;
            list->SetStringId({});
            list->ScriptedText = true;
            list->SetLocalisedText(ListText(unsyncedData, wrongDeviceData, missingData));
        }
    }

    auto [header, body] =
        Message(isSyncing, latestErrorReason, !wrongDeviceData.empty(), !missingData.empty());
    // An empty body takes the clearing path of ShowStringId, so the explanation of an earlier
    // failure does not stay under a new header.
    ShowStringId(_dialogMessageHeaderText.TryGet(), header);
    ShowStringId(_dialogMessageBodyText.TryGet(), body);
}

void SyncView::RefreshWidgetOnly(bool hasDataReady, bool hasError, bool isSyncing) {
    if (DataSyncWidget* widget = _syncWidget.TryGet()) widget->Refresh(hasDataReady, hasError, isSyncing);
}

void SyncView::OnLoadComplete() {
    UIAnimatedView::OnLoadComplete();
    if (PlayablesButton* button = ConfirmButton.TryGet()) button->SetActiveState(LongPressButtonState);
}

void SyncView::Describe(Engine::FieldTable<SyncView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("ConfirmButton", &SyncView::ConfirmButton);
    fields.Add("CloseButton", &SyncView::CloseButton);
    fields.Add("_syncWidget", &SyncView::_syncWidget);
    fields.Add("_dialogMessageHeaderText", &SyncView::_dialogMessageHeaderText);
    fields.Add("_dialogMessageBodyText", &SyncView::_dialogMessageBodyText);
    fields.Add("_unsyncedDataHeaderText", &SyncView::_unsyncedDataHeaderText);
    fields.Add("_unsyncedDataText", &SyncView::_unsyncedDataText);
}

} // namespace Tandor
