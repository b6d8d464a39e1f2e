/*
 * Drives one race load as a sequence of per-frame checks. The transition-in steps settle which
 * race to load and start the loader; the update then polls it, registers the finished hub, starts
 * the view preloads and waits for them, then asks Finalised() before calling OnComplete(). A set
 * of flags, reset at each opening, makes each stage run once. A loader error leaves that path for
 * AbandonLoad() and OnLoadFailed(). The campaign loader starts its ghost requests ahead of the
 * race load and uses Finalised() to wait for them.
 */
#include "screens/race/LoadRaceController.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "framework/Logger.h"
#include "framework/application/IApplication.h"
#include "framework/ui/UIScreenGraph.h"
#include "framework/ui/UIScreenManager.h"
#include "framework/ui/UIViewCache.h"
#include "gamedata/ghosts/GhostFileService.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/hub/RaceComponents.h"
#include "race/hub/RaceLoader.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/GenericErrorOverlayController.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RaceScreenData.h"

namespace Tandor {

namespace {

/// Whether running the request goes anywhere: it names a screen, or goes back the way it came.
bool Leads(const Vantle::UITransitionProperties& request) {
    // A request that names no controller still counts when it is Back or Pop, since those take
    // their target from where the player came from. Callers test this first, so a transition left
    // unset is not run.
    return request.ToController || request.TransitionType == Vantle::UITransitionType::Back ||
           request.TransitionType == Vantle::UITransitionType::Pop;
}

} // namespace

LoadRaceController::~LoadRaceController() {
    // The event is static and outlives this controller, so the listener has to be taken off here.
    if (mTierListener) PerformanceSettings::ApplyTieringEvent().Remove(mTierListener);
}

// Moves the one tier listener to the given hub. The old listener goes first, so repeated loads
// don't pile them up, and a null hub leaves none registered; 0 stands for no listener.
void LoadRaceController::FollowPerformanceTier(RaceComponents* hub) {
    if (mTierListener) PerformanceSettings::ApplyTieringEvent().Remove(mTierListener);
    mTierListener = 0;
    if (!hub) return;
    Vantle::IApplication* application = Application();
    auto* settings = application ? dynamic_cast<PerformanceSettings*>(
                                       application->FindObjectOfExactType(typeid(PerformanceSettings)))
                                 : nullptr;
    // The event only brings later changes, so the tier already in force is applied by hand.
    if (settings && settings->CurrentTier()) hub->ApplyPerformanceSettings(*settings->CurrentTier());
    // The callback holds a handle instead of a pointer: it can still fire after the hub has been
    // destroyed, and TryGet() then makes it do nothing.
    Engine::Handle<RaceComponents> target = hub;
    mTierListener = PerformanceSettings::ApplyTieringEvent().Add([target](const PerformanceTier& tier) {
        if (RaceComponents* race = target.TryGet()) race->ApplyPerformanceSettings(tier);
    });
}

void LoadRaceController::OnBeforeTransitionIn() {
    // A race set by the opener, known by its non-empty TrackId, wins over the requested one. The
    // request is dropped in both cases, so it can't leak into a later load.
    if (RequestedRaceConfig) {
        if (RaceConfig.TrackId.empty()) RaceConfig = *RequestedRaceConfig;
        RequestedRaceConfig.reset();
    }
    mPreloading = mPreloadComplete = mRegistered = mCompleted = false;
}

void LoadRaceController::OnTransitionInComplete() {
    // Has to be read before Load(), which may change the active scene; AbandonLoad() goes back to
    // this name.
    mSceneBeforeLoad = Engine::SceneManager::GetActiveScene().Name;
    RaceLoader& loader = RaceLoader::Create();
    mRaceLoader = loader;
    loader.Load(RaceConfig);
}

void LoadRaceController::OnUpdate() {
    RaceLoader* loader = mRaceLoader.TryGet();
    // Errors are checked before the state, because a loader that stopped short need not reach
    // LoadingFinished. Setting mCompleted first keeps the failure from being handled again on the
    // next frame.
    if (loader && !loader->Error.empty() && !mCompleted) {
        mCompleted = true;
        AbandonLoad();
        OnLoadFailed();
        return;
    }
    if (!loader || loader->State != RaceLoader::States::LoadingFinished || mCompleted) return;
    // Runs on the first frame that finds the load finished; later frames skip to the preload and
    // Finalised() checks.
    if (!mRegistered) {
        mRegistered = true;
        if (Vantle::IApplication* application = Application()) {
            // A hub left from an earlier race must not stand in for this one.
            application->RemoveObject("RaceComponents");
            if (loader->RaceComponents)
                application->AddObject("RaceComponents", loader->RaceComponents.TryGet());
        }
        FollowPerformanceTier(loader->RaceComponents.TryGet());
        if (ScreenManager() && ScreenManager()->ViewCache())
            ScreenManager()->ViewCache()->CurrentScene = RaceConfig.SceneName;
        // With nothing to preload the flag is set at once, so the hand-over can happen in this
        // same frame.
        if (_preloadControllers.empty()) {
            mPreloadComplete = true;
        } else {
            mPreloading = true;
            // The preload task runs on the view. Without one nothing would ever set the flag, so
            // the preload counts as done.
            if (Vantle::UIView* view = View())
                view->StartTask(PreloadControllers());
            else
                mPreloadComplete = true;
        }
    }
    if (!mPreloadComplete) return;
    if (Finalised()) {
        mCompleted = true;
        OnComplete();
    }
}

// Destroys the loader, takes the hub off the application, then restores the earlier scene. It
// stops before the scene step when the active scene never changed or no name was recorded.
void LoadRaceController::AbandonLoad() {
    if (RaceLoader* loader = mRaceLoader.TryGet()) Engine::Object::Destroy(&loader->GetSceneObject());
    mRaceLoader = {};
    // Nothing of the broken race may stand in for a race later on.
    if (Vantle::IApplication* application = Application()) application->RemoveObject("RaceComponents");
    // A track scene that came up without a track or a car would stay behind the menu.
    if (mSceneBeforeLoad.empty() || Engine::SceneManager::GetActiveScene().Name == mSceneBeforeLoad) return;
    if (Engine::SceneManager::HasScene(mSceneBeforeLoad)) {
        Engine::SceneManager::LoadSceneAsync(mSceneBeforeLoad);
        return;
    }
    // The reference is taken before the switch, since GetActiveScene() would afterwards give the
    // new scene. A scene not known by name is replaced by an empty one, made active before the old
    // one is unloaded.
    Engine::Scene& left = Engine::SceneManager::GetActiveScene();
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene(mSceneBeforeLoad));
    Engine::SceneManager::UnloadSceneAsync(left);
}

// Loads the views one at a time, with a frame between them to spread the work. An invalid entry is
// logged and skipped, so it can't hold up the rest or the completion flag.
Engine::Task LoadRaceController::PreloadControllers() {
    Vantle::UIViewCache* cache = ScreenManager() ? ScreenManager()->ViewCache() : nullptr;
    for (const Engine::Handle<Vantle::UIViewController>& controller : _preloadControllers) {
        if (!controller || !cache) {
            Vantle::Logger::LogError("Invalid preload controller specified.");
            continue;
        }
        Vantle::UIView* view = cache->CreateReference(controller->LoadOption(), controller->ViewObject());
        if (view) {
            bool done = false;
            // The view and the flag are passed as arguments, not captured: a coroutine's
            // parameters are kept in its frame, while captures would die with the temporary
            // lambda. The flag itself lives in the outer coroutine's frame during the wait.
            view->StartTask([](Vantle::UIView* v, bool* flag) -> Engine::Task {
                co_await v->Load(false);
                *flag = true;
            }(view, &done));
            co_await Engine::WaitUntil([&done] { return done; });
        }
        co_await Engine::NextFrame();
    }
    mPreloadComplete = true;
}

void LoadRaceController::OnBeforeTransitionOut() {
    if (RaceLoader* loader = mRaceLoader.TryGet()) Engine::Object::Destroy(&loader->GetSceneObject());
    mRaceLoader = {};
    // An empty TrackId is what lets the next opening pick up RequestedRaceConfig; a config left
    // here would win over it.
    RaceConfig = {};
}

void LoadRaceController::OnTransitionOutComplete() {
    // Started on the application, so the clean-up doesn't hang on this screen's own view, which is
    // on its way out.
    if (Vantle::IApplication* application = Application();
        application && ScreenManager() && ScreenManager()->ViewCache())
        application->StartTask(ScreenManager()->ViewCache()->DestroyAll(true));
}

void LoadRaceController::OnLoadFailed() {
    if (GenericErrorOverlayController* overlay = _genericErrorOverlayController.TryGet();
        overlay && ScreenManager()) {
        overlay->ErrorString.clear();
        overlay->ErrorStringId = LoadFailedStringId;
        Menu::ShowOverlay(ScreenManager(), overlay);
    }
    // The move onwards doesn't depend on the overlay having been shown, and gives way to a
    // transition already pending.
    if (Leads(_loadFailedTransition))
        if (!HasPendingTransition()) Transition(_loadFailedTransition);
}

void LoadRaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Screen(Name);
    Vantle::DeclareTransition(_loadFailedTransition, needs);
    needs.String(LoadFailedStringId);
}

void LoadRaceController::Describe(Engine::FieldTable<LoadRaceController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<Vantle::UIView>>();
    fields.Add("_preloadControllers", &LoadRaceController::_preloadControllers);
    fields.Add("_genericErrorOverlayController", &LoadRaceController::_genericErrorOverlayController);
    fields.Add("_loadFailedTransition", &LoadRaceController::_loadFailedTransition);
}

void LoadCampaignRaceController::OnBeforeTransitionIn() {
    LoadRaceController::OnBeforeTransitionIn();
    mGhostDownloadTimeout = 0;
    mActiveGhostDownloads = 0;
    MenuStrings::LocaliseView(View());
}

void LoadCampaignRaceController::OnTransitionInComplete() {
    RaceScreenData data = RaceScreenData::From(Application());
    if (Ghosts::GhostFileService* store = data.GhostStore) {
        // The gold time is the third entry, index 2, so a track with fewer than three medal times
        // gets no gold ghost.
        const TitleData::Track* track = data.Title ? data.Title->FindTrack(RaceConfig.TrackId) : nullptr;
        if (track && track->MedalTimes.size() >= 3)
            store->LoadTrackGhost(RaceConfig.RaceType, RaceConfig.TrackId, track->MedalTimes[2], "Gold");
        if (data.Player)
            if (const PlayerData::TrackResult* r = data.Player->TryGetTrackResult(RaceConfig.TrackId)) {
                // Counted before the request, so that a callback arriving at once brings the count
                // back to 0.
                ++mActiveGhostDownloads;
                Ghosts::GhostTrackResult result{RaceConfig.TrackId, r->Time, r->VerifiedTime, r->DeviceId,
                                                r->Status};
                store->DownloadPlayerTrackGhost(RaceConfig.RaceType, RaceConfig.TrackId, result,
                                                [this](bool) { --mActiveGhostDownloads; });
            }
        // The record holder's ghost comes down with every fresh load, so that the pre-race
        // screen's record button has it to race; a resumed race brings it only when it names it.
        const std::string& custom = RaceConfig.CustomGhostId;
        const std::string own = RaceConfig.Players.empty() ? std::string() : RaceConfig.Players.front().Id;
        // An empty id wants the record holder's ghost. The track ghost's id or the first player's
        // own id rules it out, as those are loaded above. Any other id wants it only if it equals
        // the legend's id, which is checked next.
        bool wanted = custom.empty() || (custom != Ghosts::GhostFileService::TrackGhostId && custom != own);
        if (wanted && data.Title)
            if (const TitleData::GhostMetadata* legend = data.Title->GetTrackLegendGhost(RaceConfig.TrackId);
                legend && (custom.empty() || legend->Id == custom)) {
                ++mActiveGhostDownloads;
                Ghosts::LegendGhostRecord record{
                    legend->Id, legend->RaceType,
                    legend->TrackId.empty() ? RaceConfig.TrackId : legend->TrackId, legend->Time};
                store->DownloadTrackLegendGhost(record, [this](bool) { --mActiveGhostDownloads; });
            }
    }
    // Starts the race load itself, after the ghost requests, so both run side by side.
    LoadRaceController::OnTransitionInComplete();
}

// Called from OnUpdate() only once race and views are ready, so the wait is counted from then.
// With a limit of 2 and frames of 0.25 s, eight frames reach 2.0 and still wait; the ninth, at
// 2.25, lets the race go on with downloads outstanding.
bool LoadCampaignRaceController::Finalised() {
    mGhostDownloadTimeout += Engine::Time::DeltaTime();
    return mActiveGhostDownloads <= 0 || mGhostDownloadTimeout > _ghostDownloadTimeoutSeconds;
}

void LoadCampaignRaceController::OnComplete() {
    if (Leads(_postLoadTransition))
        if (HasFocus() && !HasPendingTransition()) Transition(_postLoadTransition);
}

void LoadCampaignRaceController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    // The base call brings the failure transition and its string; without it only the way on after
    // success would be declared.
    LoadRaceController::DeclareContentNeeds(needs);
    Vantle::DeclareTransition(_postLoadTransition, needs);
}

void LoadCampaignRaceController::Describe(Engine::FieldTable<LoadCampaignRaceController>& fields) {
    fields.Base<LoadRaceController>();
    fields.Add("_ghostDownloadTimeoutSeconds", &LoadCampaignRaceController::_ghostDownloadTimeoutSeconds);
    fields.Add("_postLoadTransition", &LoadCampaignRaceController::_postLoadTransition);
}

} // namespace Tandor
