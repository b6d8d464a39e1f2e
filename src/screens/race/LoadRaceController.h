/// The race loading screen: loads a race described by its configuration through the race loader,
/// registers the loaded hub as "RaceComponents", makes the views the race will need, and then
/// hands over to what comes next. Concrete loaders add what loads beside the race (ghosts) and
/// where the hand-over goes. A race that cannot be loaded says so and takes the player on by the
/// failure transition, so that nobody is left on the loading screen.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewController.h"
#include "race/RaceConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class GenericErrorOverlayController;
class RaceComponents;
class RaceLoader;

class LoadRaceController : public Vantle::UIViewControllerOf<Vantle::UIView>, public Vantle::IContentNeeds {
public:
    using UIViewControllerOf<Vantle::UIView>::UIViewControllerOf;
    ~LoadRaceController() override;

    /// Whose views are made and loaded before the race is shown.
    std::vector<Engine::Handle<Vantle::UIViewController>> _preloadControllers;
    /// Set by the opener on the transition's target before it runs.
    Tandor::RaceConfig RaceConfig;
    Engine::Handle<GenericErrorOverlayController> _genericErrorOverlayController;
    /// Where a failed load goes: back to the screen that asked, or the menu.
    Vantle::UITransitionProperties _loadFailedTransition;
    std::string LoadFailedStringId = "RACE_LOAD_FAILED";
    /// The race the menu asked for last; the next loader to come in takes it when its opener set
    /// no race of its own.
    static inline std::optional<Tandor::RaceConfig> RequestedRaceConfig;

    RaceLoader* Loader() const { return mRaceLoader.TryGet(); }
    bool PreloadComplete() const { return mPreloadComplete; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LoadRaceController>& fields);

protected:
    /// Asked each frame once the race and the views are ready; false holds the hand-over back.
    virtual bool Finalised() { return true; }
    virtual void OnComplete() = 0;
    /// The race loader stopped short (a missing scene, hub, track or car): called once, after the
    /// loader has gone and the scene that was up before the load is back. Shows the failure on
    /// the error overlay and runs the failure transition.
    virtual void OnLoadFailed();
    Engine::Task PreloadControllers();

    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    void OnUpdate() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;

private:
    /// The loaded hub follows the performance tier: the current one at once, then each change.
    void FollowPerformanceTier(RaceComponents* hub);
    /// Ends a load that stopped short and puts back the scene the load replaced.
    void AbandonLoad();

    Engine::Handle<RaceLoader> mRaceLoader;
    std::string mSceneBeforeLoad; ///< The active scene when the load began.
    uint64_t mTierListener = 0;
    bool mRegistered = false;
    bool mPreloading = false;
    bool mPreloadComplete = false;
    bool mCompleted = false;
};

/// The campaign's loader: beside the race it loads the track's gold ghost, downloads the
/// player's own and, when the race names it, the record holder's, waiting for the downloads a
/// short while after the race is ready.
class LoadCampaignRaceController : public LoadRaceController {
public:
    using LoadRaceController::LoadRaceController;

    float _ghostDownloadTimeoutSeconds = 2; ///< Scaled seconds after loading and preloading.
    Vantle::UITransitionProperties _postLoadTransition;

    int PendingGhostDownloads() const { return mActiveGhostDownloads; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<LoadCampaignRaceController>& fields);

protected:
    bool Finalised() override;
    void OnComplete() override;
    void OnBeforeTransitionIn() override;
    void OnTransitionInComplete() override;
    /// The menu's views stay: the track preview still shows them and takes them down when it leaves.
    void OnTransitionOutComplete() override {}

private:
    float mGhostDownloadTimeout = 0; ///< Scaled seconds waited so far.
    int mActiveGhostDownloads = 0;
};

} // namespace Tandor
