/*
 * Connects the benchmark to the running game. OnBeforeTransitionIn gathers the scene's calculator,
 * the settings, the session data and the info label into a context and starts the benchmark;
 * OnUpdate steps it and turns its exit into a screen transition. HubRace lets the benchmark change
 * the camera and the replay car without knowing the race classes. Objects that are not found go in
 * as null, and the values read from them as 0 or false.
 */
#include "gamedata/performance/TieringController.h"

#include "application/IPlayerSession.h"
#include "application/VantleApplication.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/performance/TierCalculator.h"
#include "gamedata/performance/TieringReport.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/title/TitleData.h"
#include "race/Player.h"
#include "race/cameras/CameraManager.h"
#include "race/cameras/ThirdPersonCameraController.h"
#include "race/hub/RaceComponents.h"
#include "race/vehicle/Vehicle.h"

namespace Tandor {

namespace {

/// The race behind the screen, through its hub.
class HubRace final : public IBenchmarkRace {
public:
    explicit HubRace(RaceComponents* hub) : mHub(hub) {}
    void BeginBenchmarkView(float ghostXOffset) override {
        // The handle is asked on each call and may come back empty; the race is then left as it
        // is.
        RaceComponents* hub = mHub.TryGet();
        if (!hub) return;
        Player* local = hub->LocalPlayer();
        Vehicle* ghost = hub->GhostCar();
        // All of these are needed: without the player's car or the replay car nothing changes, the
        // camera included.
        if (!local || !local->Vehicle || !ghost) return;
        Engine::Transform& car = local->Vehicle->GetTransform();
        // The measured frames look at the car from behind, not at the introduction's sweep.
        if (ThirdPersonCameraController* chase = Chase(*hub)) {
            // The sweep is switched off and the target set before OnResetRace, so the reset
            // already works with both.
            chase->SetShowIntroduction(false);
            chase->SetTarget(&car);
            chase->OnResetRace();
        }
        // With an offset of 2 and the car at (10, 0, 5), the replay car is put at (12, 0, 5),
        // turned the same way.
        ghost->GetTransform().SetPositionAndRotation(car.Position() + Engine::Vector3(ghostXOffset, 0, 0),
                                                     car.Rotation());
        ghost->GetSceneObject().SetActive(true);
    }
    void EndBenchmarkView() override {
        RaceComponents* hub = mHub.TryGet();
        if (!hub) return;
        // The replay car and the camera are handled separately, so the absence of one does not
        // keep the other from being put back.
        if (Vehicle* ghost = hub->GhostCar()) ghost->GetSceneObject().SetActive(false);
        if (ThirdPersonCameraController* chase = Chase(*hub)) chase->SetShowIntroduction(true);
    }

private:
    // Null without a camera manager, or when the chase camera is of another type; both callers
    // then leave the camera alone.
    static ThirdPersonCameraController* Chase(RaceComponents& hub) {
        CameraManager* cameras = hub.CameraManager.TryGet();
        return cameras ? dynamic_cast<ThirdPersonCameraController*>(
                             cameras->GetCamera(CameraManager::Camera::Chase))
                       : nullptr;
    }

    Engine::Handle<RaceComponents> mHub;
};

// The dynamic_cast makes a key that holds another type give null, just as no application or no
// session does. `database` picks which of the session's two lookups is asked.
template <class T>
T* SessionObject(Vantle::VantleApplication* app, const char* key, bool database) {
    if (!app || !app->PlayerSession) return nullptr;
    if (database) return dynamic_cast<T*>(app->PlayerSession->GetDatabase(key));
    return dynamic_cast<T*>(app->PlayerSession->GetSerializable(key));
}

} // namespace

void TieringController::Describe(Engine::FieldTable<TieringController>& fields) {
    fields.Base<Vantle::ViewController>();
    // These strings are the keys the fields are registered under, so they have to stay the same
    // when a member is renamed.
    fields.Add("_postAuthenticationTransition", &TieringController::_postAuthenticationTransition);
    fields.Add("_ftueIntroTransition", &TieringController::_ftueIntroTransition);
    fields.Add("_ftueTestSelectTransition", &TieringController::_ftueTestSelectTransition);
    fields.Add("Benchmark", &TieringController::Benchmark);
}

void TieringController::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    ViewController::DeclareContentNeeds(needs);
    // Get() is reached only for a transition that has a target controller; one without adds no
    // need.
    for (const auto* t : {&_postAuthenticationTransition, &_ftueIntroTransition, &_ftueTestSelectTransition})
        if (t->ToController) needs.Transition(t->ToController.Get().Name);
    needs.String(Benchmark.SettingUpTestsStringId)
        .String(Benchmark.TestingTierStringId)
        .String(Benchmark.SelectedTierStringId);
}

void TieringController::OnBeforeTransitionIn() {
    // Cleared for each showing; otherwise a screen shown a second time would never step its
    // benchmark.
    mLeaving = false;
    auto* app = dynamic_cast<Vantle::VantleApplication*>(Application());
    std::vector<TierCalculator*> calculators = Engine::SceneManager::FindComponents<TierCalculator>();
    // mRace owns the adapter and the context gets only a plain pointer to it, so both are renewed
    // together here. A null hub is allowed: HubRace then does nothing.
    mRace = std::make_unique<HubRace>(app ? dynamic_cast<RaceComponents*>(app->GetObject("RaceComponents"))
                                          : nullptr);
    auto* player = SessionObject<PlayerData>(app, "PlayerData", true);
    auto* title = SessionObject<TitleData>(app, "TitleData", true);
    auto* menu = SessionObject<MenuState>(app, "MenuState", false);
    Engine::Label* info =
        View() ? View()->GetSceneObject().GetComponentInChildren<Engine::Label>(true) : nullptr;
    // The text callback keeps this handle instead of the raw pointer and checks it on each call,
    // since the context stays in Benchmark after this method returns.
    Engine::Handle<Engine::Label> text = info;

    TieringBenchmark::Context context;
    // With several calculators in the scene, the first one found is used.
    context.Calculator = calculators.empty() ? nullptr : calculators.front();
    context.Settings = app ? app->GetObject<PerformanceSettings>() : nullptr;
    context.State = app ? app->GetSerializable<ApplicationState>() : nullptr;
    context.Strings = app ? app->GetSerializable<LocalisationData>() : nullptr;
    context.Race = mRace.get();
    context.TierDatabaseVersion = title ? title->Parameters.TierDatabaseVersion : 0;
    context.IntroductionCompleted =
        player && player->HasCompletedTutorial(PlayerData::Tutorials::FTUE_Introduction);
    context.FTUECurrentEventIndex = menu ? menu->FTUECurrentEventIndex : 0;
    // The callback holds app as a plain pointer, so the application must outlive the stored
    // context.
    if (app)
        context.ReportTier = [app](int tier, int version) { SendTieringCalculated(*app, tier, version); };
    context.ShowText = [text](const std::string& value) {
        if (Engine::Label* label = text.TryGet()) label->SetText(value);
    };
    Benchmark.Begin(std::move(context));
}

void TieringController::OnUpdate() {
    // Without focus the benchmark is not stepped, so its waits stand still. mLeaving keeps the
    // exit, which Step would go on returning, from starting a second transition.
    if (!HasFocus() || mLeaving) return;
    TieringBenchmark::Exits exit =
        Benchmark.Step(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime());
    const Vantle::UITransitionProperties* next = nullptr;
    // At most one of these matches; Exits::None leaves next null and the screen stays.
    if (exit == TieringBenchmark::Exits::PostAuthentication) next = &_postAuthenticationTransition;
    if (exit == TieringBenchmark::Exits::FtueIntro) next = &_ftueIntroTransition;
    if (exit == TieringBenchmark::Exits::FtueTestSelect) next = &_ftueTestSelectTransition;
    if (!next) return;
    mLeaving = true;
    Transition(*next);
}

} // namespace Tandor
