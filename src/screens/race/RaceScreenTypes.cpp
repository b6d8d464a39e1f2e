/*
 * Ties the names that content uses to the C++ classes of the race scene, and connects the menu's
 * choice of a race to the loader that runs it. One function does all of it, once per run of the
 * program: the shared widget and menu types come first, then the hook between menu and loader,
 * then the race screens' own types. Views, widgets and overlays go in as components, while
 * controllers go in as assets. It has to run before content that names one of these types is
 * loaded.
 */
#include "screens/race/RaceScreenTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/MenuTypes.h"
#include "screens/menu/missions/DailyMissionOverlayWidget.h"
#include "screens/menu/root/MenuRootController.h"
#include "screens/race/DriverLevelPanelWidget.h"
#include "screens/race/DriverWidget.h"
#include "screens/race/FPSLabel.h"
#include "screens/race/LevelUpSplashController.h"
#include "screens/race/LoadMainMenuController.h"
#include "screens/race/LoadRaceController.h"
#include "screens/race/MissionProgressOverlayController.h"
#include "screens/race/OffTrackWidget.h"
#include "screens/race/PlayerMarker.h"
#include "screens/race/PostRaceController.h"
#include "screens/race/PostRaceView.h"
#include "screens/race/PreviewRaceController.h"
#include "screens/race/PreviewRaceView.h"
#include "screens/race/ProgressionLineFlag.h"
#include "screens/race/ProgressionLineMedal.h"
#include "screens/race/ProgressionLineWidget.h"
#include "screens/race/RaceController.h"
#include "screens/race/RaceEntryWidget.h"
#include "screens/race/RaceFinishedWidget.h"
#include "screens/race/RacePauseController.h"
#include "screens/race/RaceResumeDialogController.h"
#include "screens/race/RaceRootController.h"
#include "screens/race/RaceView.h"
#include "screens/race/ReconnectingDialogController.h"
#include "screens/race/RecoveredSessionController.h"
#include "screens/race/RetireDialogController.h"
#include "screens/race/RewardSplashController.h"
#include "screens/race/RewardStacker.h"
#include "screens/race/RewardWidget.h"
#include "screens/race/SubmitResultsController.h"
#include "screens/race/debug/DebugRaceOverlayController.h"
#include "screens/race/debug/DebugiPhoneOverlay.h"
#include "screens/race/sync/DataSyncWidget.h"
#include "screens/race/sync/SyncDialogViewController.h"
#include "screens/race/sync/SyncViewController.h"
#include "screens/widgets/WidgetTypes.h"

namespace Tandor {

// Repeated calls cost one check of a flag, so each entry point that needs the race screens can
// call this without knowing whether another already did. The flag has no lock, so the calls belong
// on one thread.
void RegisterRaceScreenTypes() {
    static bool sRegistered = false;
    if (sRegistered) return;
    // Set before the work rather than after it, so that a call arriving from inside one of the
    // registrations below returns at once instead of registering everything again. It also means
    // that a run cut short by an exception is not repeated.
    sRegistered = true;
    // The race scene also opens menu screens and uses the shared widgets, so their types are
    // registered along with its own.
    RegisterWidgetTypes();
    RegisterMenuTypes();
    // The menu root names the race to load; the loader it opens takes it from here.
    MenuRootController::RaceConfigured = [](const RaceConfig& config, bool) {
        // Only the latest request is kept: a second choice overwrites the first. The hook's bool
        // argument is not used here. The lambda captures nothing, so it stays valid after this
        // function has returned.
        LoadRaceController::RequestedRaceConfig = config;
    };
    // The string is the name content knows the type by and is independent of the class name.
    // Renaming a class therefore leaves its string as it is, unless the content that refers to it
    // changes too.
    Engine::RegisterComponent<PlayerMarker>("PlayerMarker");
    Engine::RegisterComponent<OffTrackWidget>("OffTrackWidget");
    Engine::RegisterComponent<RaceEntryWidget>("RaceEntryWidget");
    Engine::RegisterComponent<RewardStacker>("RewardStacker");
    Engine::RegisterComponent<RewardStackerPanel>("RewardStackerPanel");
    Engine::RegisterComponent<RewardStackerPlayerPanel>("RewardStackerPlayerPanel");
    Engine::RegisterComponent<DriverLevelPanelWidget>("DriverLevelPanelWidget");
    Engine::RegisterComponent<DriverWidget>("DriverWidget");
    Engine::RegisterComponent<FPSLabel>("FPSLabel");
    Engine::RegisterComponent<RaceFinishedWidget>("RaceFinishedWidget");
    Engine::RegisterComponent<RewardWidget>("RewardWidget");
    Engine::RegisterComponent<RaceView>("RaceView");
    Engine::RegisterComponent<RacePauseView>("RacePauseView");
    Engine::RegisterComponent<SubmitResultsView>("SubmitResultsView");
    // A controller is registered as an asset and its view as a component, so a new screen usually
    // needs one line of each kind, as RaceView and RaceController show.
    Engine::RegisterAsset<RaceController>("RaceController");
    Engine::RegisterAsset<RacePauseController>("RacePauseController");
    Engine::RegisterAsset<SubmitResultsController>("SubmitResultsController");
    Engine::RegisterAsset<RetireDialogController>("RetireDialogController");
    Engine::RegisterComponent<PostRaceView>("PostRaceView");
    Engine::RegisterAsset<PostRaceController>("PostRaceController");
    Engine::RegisterComponent<LevelUpSplashView>("LevelUpSplashView");
    Engine::RegisterAsset<LevelUpSplashController>("LevelUpSplashController");
    Engine::RegisterAsset<LoadCampaignRaceController>("LoadCampaignRaceController");
    Engine::RegisterComponent<RewardSplashView>("RewardSplashView");
    Engine::RegisterAsset<RewardSplashController>("RewardSplashController");
    Engine::RegisterComponent<ProgressionLineWidget>("ProgressionLineWidget");
    Engine::RegisterComponent<ProgressionLineMedal>("ProgressionLineMedal");
    Engine::RegisterComponent<ProgressionLineFlag>("ProgressionLineFlag");
    Engine::RegisterComponent<PreviewRaceView>("PreviewRaceView");
    Engine::RegisterAsset<PreviewRaceController>("PreviewRaceController");
    Engine::RegisterAsset<PreRaceController>("PreRaceController");
    Engine::RegisterAsset<RaceRootController>("RaceRootController");
    Engine::RegisterAsset<LoadMainMenuController>("LoadMainMenuController");
    Engine::RegisterAsset<RaceResumeDialogController>("RaceResumeDialogController");
    Engine::RegisterAsset<ReconnectingDialogController>("ReconnectingDialogController");
    Engine::RegisterAsset<RecoveredSessionController>("RecoveredSessionController");
    Engine::RegisterComponent<DailyMissionOverlayWidget>("DailyMissionOverlayWidget");
    Engine::RegisterComponent<MissionProgressOverlay>("MissionProgressOverlay");
    Engine::RegisterAsset<MissionProgressOverlayController>("MissionProgressOverlayController");
    // The debug overlays are registered unconditionally, so content that names them resolves its
    // types in each build.
    Engine::RegisterComponent<DebugRaceOverlay>("DebugRaceOverlay");
    Engine::RegisterAsset<DebugRaceOverlayController>("DebugRaceOverlayController");
    Engine::RegisterComponent<DebugiPhoneOverlay>("DebugiPhoneOverlay");
    Engine::RegisterComponent<DataSyncWidget>("DataSyncWidget");
    Engine::RegisterComponent<SyncView>("SyncView");
    Engine::RegisterAsset<SyncViewController>("SyncViewController");
    Engine::RegisterAsset<SyncDialogViewController>("SyncDialogViewController");
}

} // namespace Tandor
