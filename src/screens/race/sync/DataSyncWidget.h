/// The small ghost-sync icon of the track cards and the options screen: grey while there is
/// nothing to say, turning while ghosts go up, calling for attention when one is lost or stuck,
/// and plain when everything has reached the server. Pressing it opens what explains the state;
/// a grey icon does nothing.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "gamedata/Globals.h"

#include <string>

namespace Engine {
class Button;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class PlayerData;
namespace Ghosts {
class GhostFileService;
}

class DataSyncWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* DisabledStateAnimationName = "State_Disabled";
    static constexpr const char* SyncingStateAnimationName = "State_Syncing";
    static constexpr const char* AttentionStateAnimationName = "State_Attention";
    static constexpr const char* IdleStateAnimationName = "State_Idle";

    /// Raised on a click while the icon is not grey; the screen that shows the icon adds and
    /// removes its own listener.
    Engine::Event<> ButtonHandler;

    bool _showIdleAsDefault = false; ///< Plain rather than grey when there is nothing to sync.
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Vantle::PlayablesController> _playablesController;

    void Refresh(bool hasDataReady, bool hasError, bool isSyncing);
    /// For one track's ghost.
    void Refresh(GhostStatus ghostStatus, bool isSyncing);
    /// For all of the player's ghosts: waiting here, lost, on another device, or failed to go up.
    /// Either may be absent (not signed in yet, no ghost store).
    void Refresh(const PlayerData* player, const Ghosts::GhostFileService* service);

    /// The clip for a summary of several ghosts.
    static const char* StateFor(bool hasDataReady, bool hasError, bool isSyncing, bool showIdleAsDefault);
    /// The clip for one track's ghost.
    static const char* StateFor(GhostStatus ghostStatus, bool isSyncing);
    /// The state last asked for; it shows as soon as the icon can play.
    const std::string& State() const { return mState; }

    void OnButtonClicked();

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<DataSyncWidget>& fields);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(const char* clip);
    /// Plays the wanted clip unless it is already showing: a looping state is not restarted.
    void ApplyState();

    std::string mState = DisabledStateAnimationName;
    bool mPending = true;
    Engine::Event<>::ListenerId mClickListener = 0;
};

} // namespace Tandor
