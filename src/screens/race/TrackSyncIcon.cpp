/*
 * Binds one track's icon to the ghost store: Attach subscribes, a store notification ends in
 * Refresh, and Refresh reads the track's status from the player and hands it to the widget. Listen
 * has to follow Attach, since Attach begins with Detach, which drops the press listener.
 */
#include "screens/race/TrackSyncIcon.h"

#include "gamedata/player/PlayerData.h"
#include "screens/race/sync/DataSyncWidget.h"

namespace Tandor {

TrackSyncIcon::~TrackSyncIcon() {
    Detach();
}

void TrackSyncIcon::Attach(DataSyncWidget* widget, Ghosts::GhostFileService* store, const PlayerData* player,
                           std::string trackId) {
    // Runs before the members change, because unsubscribing and removing the listener need the old
    // store and the old widget.
    Detach();
    mWidget = widget;
    mStore = store;
    mPlayer = player;
    mTrackId = std::move(trackId);
    if (store) store->Subscribe(this);
    Refresh();
}

void TrackSyncIcon::Listen(std::function<void()> pressed) {
    DataSyncWidget* widget = mWidget.TryGet();
    if (!widget) return;
    if (mPressListener) widget->ButtonHandler.Remove(mPressListener);
    mPressListener = widget->ButtonHandler.Add(std::move(pressed));
}

void TrackSyncIcon::Detach() {
    if (Ghosts::GhostFileService* store = mStore.TryGet()) store->Unsubscribe(this);
    if (DataSyncWidget* widget = mWidget.TryGet(); widget && mPressListener)
        widget->ButtonHandler.Remove(mPressListener);
    mPressListener = 0;
    mStore = {};
}

void TrackSyncIcon::Refresh() {
    DataSyncWidget* widget = mWidget.TryGet();
    if (!widget) return;
    const Ghosts::GhostFileService* store = mStore.TryGet();
    // With no player the status is None, and with no store nothing counts as syncing.
    GhostStatus status = mPlayer ? mPlayer->GetTrackGhostStatus(mTrackId) : GhostStatus::None;
    widget->Refresh(status, store && store->SyncingGhosts());
}

void TrackSyncIcon::OnSyncStatusChanged(Ghosts::GhostFileService&) {
    Refresh();
}

} // namespace Tandor
