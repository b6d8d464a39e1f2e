/// The ghost-sync icon of a track card, kept up to date while the card is up: how that track's best
/// ghost stands and whether uploads are running. The card's screen decides what a press does.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "gamedata/ghosts/GhostFileService.h"

#include <functional>
#include <string>

namespace Tandor {

class DataSyncWidget;
class PlayerData;

class TrackSyncIcon : public Ghosts::IGhostFileServiceSubscriber {
public:
    ~TrackSyncIcon() override;

    /// Follows the store's passes and shows the track's state at once.
    void Attach(DataSyncWidget* widget, Ghosts::GhostFileService* store, const PlayerData* player,
                std::string trackId);
    /// From now on a press calls `pressed`.
    void Listen(std::function<void()> pressed);
    /// Stops following the store and lets the press go.
    void Detach();
    void Refresh();

    void OnSyncStatusChanged(Ghosts::GhostFileService& store) override;

private:
    Engine::Handle<DataSyncWidget> mWidget;
    Engine::Handle<Ghosts::GhostFileService> mStore;
    const PlayerData* mPlayer = nullptr;
    std::string mTrackId;
    Engine::Event<>::ListenerId mPressListener = 0;
};

} // namespace Tandor
