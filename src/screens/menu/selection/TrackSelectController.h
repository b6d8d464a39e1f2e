/// The open tier's track list, a child screen of the tier selection. It rebuilds its buttons
/// whenever the player data changes, so an unlock shows as soon as its refresh lands.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/data/IDatabaseSubscriber.h"
#include "framework/ui/UIViewController.h"
#include "screens/menu/selection/TrackSelectView.h"

#include <string>

namespace Tandor {

class PlayerData;

class TrackSelectController : public Vantle::UIViewControllerOf<TrackSelectView>,
                              public Vantle::IDatabaseSubscriber {
public:
    using Vantle::UIViewControllerOf<TrackSelectView>::UIViewControllerOf;
    ~TrackSelectController() override;

    bool mShowingSkillRating = false;
    bool ShowingSkillRating() const { return mShowingSkillRating; }
    Engine::Event<std::string> OnTrackSelected;

    void SetupTiers(PlayerData& playerData, bool initialSetup);
    void OnDatabaseRefresh(Vantle::Database& database) override;
    void ToggleSkillRating(bool show);

    static void Describe(Engine::FieldTable<TrackSelectController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnBeforeTransitionOut() override;

private:
    void Unsubscribe();
    /// A handle: the player data may go before this screen does, as when the game shuts down.
    Engine::Handle<PlayerData> mSubscribed;
    Engine::Event<std::string>::ListenerId mTrackLink = 0;
};

} // namespace Tandor
