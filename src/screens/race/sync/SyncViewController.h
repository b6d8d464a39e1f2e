/// The ghost-sync tab of the options: lists the tracks whose ghosts have not reached the server
/// and why the latest upload failed, and rebuilds itself whenever the ghost store starts or ends
/// an upload pass.
#pragma once

#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "screens/race/sync/GhostSyncLists.h"
#include "screens/race/sync/SyncView.h"

namespace Tandor {

class SyncViewController : public Vantle::UIViewControllerOf<SyncView>,
                           public Ghosts::IGhostFileServiceSubscriber,
                           public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<SyncView>::UIViewControllerOf;
    ~SyncViewController() override;

    static constexpr const char* GhostUnsyncedDataEntryStringId =
        GhostSyncLists::GhostUnsyncedDataEntryStringId;
    static constexpr const char* WrongDeviceColorTagStart = GhostSyncLists::WrongDeviceColorTagStart;
    static constexpr const char* WrongDeviceColorTagEnd = GhostSyncLists::WrongDeviceColorTagEnd;
    static constexpr const char* NoneString = GhostSyncLists::NoneString;
    static constexpr const char* MissingColorTagStart = GhostSyncLists::MissingColorTagStart;
    static constexpr const char* MissingColorTagEnd = GhostSyncLists::MissingColorTagEnd;
    static constexpr const char* LineBreakTag = GhostSyncLists::LineBreakTag;

    void OnSyncStatusChanged(Ghosts::GhostFileService& ghostFileService) override;
    /// The latest upload failure: the worst reason in the store's error log; Success when empty.
    static SyncView::GhostUploadResult LatestErrorReason(const Ghosts::GhostFileService& ghostFileService);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<SyncViewController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionOutComplete() override;

private:
    void BuildView(Ghosts::GhostFileService* ghostFileService);
    void Unsubscribe();

    /// Weak: the store goes at log-out, perhaps before this screen.
    Engine::Handle<Ghosts::GhostFileService> mSubscribed;
};

/// The store the game keeps under "GhostFileService"; null before sign-in.
Ghosts::GhostFileService* FindGhostFileService(Vantle::IApplication* application);
/// The localised entry text of the sync lists.
std::string GhostSyncEntryFormat();
/// Every string id a sync page may show.
void DeclareSyncStrings(Vantle::ContentNeeds& needs);

} // namespace Tandor
