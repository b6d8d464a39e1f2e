/// The ghost-sync page: the sync icon, a message on how the player's ghosts stand with the server
/// (all up, going up, or why the last upload failed), and the list of tracks whose ghosts are
/// still only here, were made on another device, or are lost. The missing-ghost dialog shows
/// the same view with a button that must be held.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIAnimatedView.h"
#include "gamedata/ghosts/GhostFileService.h"

#include <string>
#include <utility>

namespace Engine {
class Button;
}

namespace Tandor {

class DataSyncWidget;
class LocalisedText;
class PlayablesButton;

class SyncView : public Vantle::UIAnimatedView {
public:
    using GhostUploadResult = Ghosts::GhostFileService::GhostUploadResult;

    static constexpr const char* LongPressButtonState = "LongPress";
    static constexpr const char* GhostSyncStateSyncingStringId = "GHOST_SYNC_STATE_SYNCING";
    static constexpr const char* GhostSyncStateOKStringId = "GHOST_SYNC_STATE_OK";
    static constexpr const char* GhostUnsyncedDataHeaderStringId = "GHOST_UNSYNCED_DATA_HEADER";
    static constexpr const char* GhostSyncErrorHeaderMissingFileStringId =
        "GHOST_SYNC_ERROR_HEADER_MISSING_FILE";
    static constexpr const char* GhostSyncErrorMissingFileStringId = "GHOST_SYNC_ERROR_MISSING_FILE";
    static constexpr const char* GhostSyncErrorOtherDeviceStringId = "GHOST_SYNC_ERROR_OTHER_DEVICE";
    static constexpr const char* GhostSyncErrorHeaderNoConnectionClient =
        "GHOST_SYNC_ERROR_HEADER_NO_CONNECTION_CLIENT";
    static constexpr const char* GhostSyncErrorNoConnectionClient = "GHOST_SYNC_ERROR_NO_CONNECTION_CLIENT";
    static constexpr const char* GhostSyncErrorHeaderNoConnectionServer =
        "GHOST_SYNC_ERROR_HEADER_NO_CONNECTION_SERVER";
    static constexpr const char* GhostSyncErrorNoConnectionServer = "GHOST_SYNC_ERROR_NO_CONNECTION_SERVER";
    static constexpr const char* GhostSyncErrorHeaderServerRefused = "GHOST_SYNC_ERROR_HEADER_SERVER_REFUSED";
    static constexpr const char* GhostSyncErrorServerRefused = "GHOST_SYNC_ERROR_SERVER_REFUSED";
    static constexpr const char* GhostSyncErrorBanned = "GHOST_SYNC_ERROR_BANNED";
    static constexpr const char* LineBreakTag = "<br>";

    Engine::Handle<PlayablesButton> ConfirmButton; ///< Only the dialog has one.
    Engine::Handle<Engine::Button> CloseButton;    ///< The dialog's way out without an answer.
    Engine::Handle<DataSyncWidget> _syncWidget;
    Engine::Handle<LocalisedText> _dialogMessageHeaderText, _dialogMessageBodyText;
    Engine::Handle<LocalisedText> _unsyncedDataHeaderText, _unsyncedDataText;

    /// The texts are lines built by the controllers, each ending in a line break; the missing and
    /// wrong-device lines carry their colour tags.
    void Refresh(bool isSyncing, GhostUploadResult latestErrorReason, const std::string& unsyncedData,
                 const std::string& wrongDeviceData, const std::string& missingData);
    void RefreshWidgetOnly(bool hasDataReady, bool hasError, bool isSyncing);

    /// The message's header and body string ids; an empty body shows nothing.
    static std::pair<const char*, const char*> Message(bool isSyncing, GhostUploadResult latestErrorReason,
                                                       bool hasWrongDevice, bool hasMissing);
    /// The list as shown: local lines, then other-device lines, then missing ones.
    static std::string ListText(const std::string& unsyncedData, const std::string& wrongDeviceData,
                                const std::string& missingData);

    static void Describe(Engine::FieldTable<SyncView>& fields);

protected:
    void OnLoadComplete() override;
};

} // namespace Tandor
