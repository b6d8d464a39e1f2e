/*
 * Keeps the sync tab in step with the ghost store while the tab is shown. OnBeforeTransitionIn
 * subscribes and builds the view once; after that a status change rebuilds it whole, until the end
 * of the transition out or the destructor ends the subscription. BuildView joins two sources, the
 * player's lists and the store's upload state, and localises the result last. The free functions
 * depend on no controller, so other sync pages can use them too.
 */
#include "screens/race/sync/SyncViewController.h"

#include "application/VantleApplication.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"

#include <algorithm>

namespace Tandor {

// The cast also gives null when nothing is kept under that name or the object is of another type,
// so callers have one null check for all these cases.
Ghosts::GhostFileService* FindGhostFileService(Vantle::IApplication* application) {
    return application ? dynamic_cast<Ghosts::GhostFileService*>(application->GetObject("GhostFileService"))
                       : nullptr;
}

std::string GhostSyncEntryFormat() {
    const ILocalisationTable* table = MenuStrings::Table();
    std::string text = table ? table->GetLocalisedText(GhostSyncLists::GhostUnsyncedDataEntryStringId,
                                                       LocalisationRules::None)
                             : std::string();
    // Without the table the lines still name the track and its times.
    return text.empty() ? std::string("{0}  {1}  ({2})") : text;
}

void DeclareSyncStrings(Vantle::ContentNeeds& needs) {
    // Must cover each id that SyncView::Message can return, plus the list header and the entry
    // format. An id added there but not here would go undeclared.
    for (const char* id :
         {SyncView::GhostSyncStateSyncingStringId, SyncView::GhostSyncStateOKStringId,
          SyncView::GhostUnsyncedDataHeaderStringId, SyncView::GhostSyncErrorHeaderMissingFileStringId,
          SyncView::GhostSyncErrorMissingFileStringId, SyncView::GhostSyncErrorOtherDeviceStringId,
          SyncView::GhostSyncErrorHeaderNoConnectionClient, SyncView::GhostSyncErrorNoConnectionClient,
          SyncView::GhostSyncErrorHeaderNoConnectionServer, SyncView::GhostSyncErrorNoConnectionServer,
          SyncView::GhostSyncErrorHeaderServerRefused, SyncView::GhostSyncErrorServerRefused,
          SyncView::GhostSyncErrorBanned, GhostSyncLists::GhostUnsyncedDataEntryStringId})
        needs.String(id);
}

// Covers a controller destroyed before its transition out has completed; the store would otherwise
// keep a pointer to a subscriber that is gone.
SyncViewController::~SyncViewController() {
    Unsubscribe();
}

SyncView::GhostUploadResult SyncViewController::LatestErrorReason(const Ghosts::GhostFileService& service) {
    // The comparison uses the declared order of GhostUploadResult, with Success as the starting
    // point. Reordering the enum therefore changes which failure the page reports when several
    // tracks failed for different reasons.
    auto worst = SyncView::GhostUploadResult::Success;
    for (const auto& [trackId, reason] : service.UploadErrors())
        worst = std::max(worst, reason);
    return worst;
}

void SyncViewController::OnBeforeTransitionIn() {
    // Drops a subscription left from an earlier showing, so that entering twice does not subscribe
    // twice.
    Unsubscribe();
    if (Ghosts::GhostFileService* service = FindGhostFileService(Application())) {
        service->Subscribe(this);
        mSubscribed = service;
    }
    BuildView(mSubscribed.TryGet());
}

void SyncViewController::OnTransitionOutComplete() {
    Unsubscribe();
}

void SyncViewController::Unsubscribe() {
    if (Ghosts::GhostFileService* service = mSubscribed.TryGet()) service->Unsubscribe(this);
    mSubscribed = {};
}

void SyncViewController::OnSyncStatusChanged(Ghosts::GhostFileService& ghostFileService) {
    BuildView(&ghostFileService);
}

void SyncViewController::BuildView(Ghosts::GhostFileService* service) {
    SyncView* view = TypedView();
    if (!view) return;
    GhostSyncLists lists;
    PlayerData* player = Menu::Player(Application());
    TitleData* title = Menu::Title(Application());
    // Without a player or title data the lists stay empty, and the page shows the store's state
    // alone.
    if (player && title) lists = GhostSyncLists::Build(*player, *title, GhostSyncEntryFormat());
    bool syncing = service && service->SyncingGhosts();
    auto reason = service ? LatestErrorReason(*service) : SyncView::GhostUploadResult::Success;
    view->Refresh(syncing, reason, lists.Unsynced, lists.WrongDevice, lists.Missing);
    // Has to follow Refresh, which sets string ids but does not look up their texts.
    MenuStrings::LocaliseView(view);
}

void SyncViewController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    DeclareSyncStrings(needs);
}

void SyncViewController::Describe(Engine::FieldTable<SyncViewController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<SyncView>>();
}

} // namespace Tandor
