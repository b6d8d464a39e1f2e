/*
 * Ties the gameplay options view to the stored settings for one visit of the tab. Entry clears the
 * dirty flags and fills the view, and listeners are attached once the transition in is complete.
 * The volume, ghost offset and unit handlers write into the shared settings objects and raise
 * flags, which decide what is saved after the transition out. The graphics tier takes another
 * path: its handler only remembers an index, which is compared with the current tier at the end.
 */
#include "screens/menu/options/GameplayOptionsController.h"

#include "application/VantleApplication.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UIScreenManager.h"
#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/menu/MenuState.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/player/PlayerData.h"
#include "gamedata/resolver/DatabaseResolver.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"

namespace Tandor {

namespace {
// Null without an application, or when the object found is not a PerformanceSettings, so callers
// check the result.
PerformanceSettings* Tiers(Vantle::IApplication* application) {
    return application ? dynamic_cast<PerformanceSettings*>(
                             application->FindObjectOfExactType(typeid(PerformanceSettings)))
                       : nullptr;
}
} // namespace

void GameplayOptionsController::OnFirstTimeAddedToHeirarchy() {
    mTierStrings.clear();
    PerformanceSettings* tiers = Tiers(Application());
    // The null test sits in the loop condition, so without performance settings the list of names
    // stays empty.
    for (int i = 0; tiers && i < tiers->TierCount(); ++i) {
        std::string id = TierStringIdTemplate;
        // Swaps the three characters of the placeholder for the index: with the default template,
        // tier 2 gives QUALITY_LEVEL_SETTING_2. A template without the placeholder gives every
        // tier the same id.
        if (size_t at = id.find("{0}"); at != std::string::npos) id.replace(at, 3, std::to_string(i));
        mTierStrings.push_back(Menu::Format(id));
    }
}

void GameplayOptionsController::OnBeforeTransitionIn() {
    // The flags describe one visit, so a change made in an earlier one must not cause a save in
    // this one.
    mMenuStateDirty = mApplicationStateDirty = mLocalisationChanged = false;
    PerformanceSettings* tiers = Tiers(Application());
    // -1 means that there are no tiers to choose from. The view is given 0 in its place, while the
    // stored -1 keeps OnTransitionOutComplete from applying a tier.
    mDesiredTierIndex = tiers ? tiers->CurrentTierIndex() : -1;
    ApplicationState* preferences = Menu::Preferences(Application());
    MenuState* menu = Menu::Menus(Application());
    PlayerData* player = Menu::Player(Application());
    if (GameplayOptionsView* view = TypedView())
        view->Setup(preferences ? preferences->Volume : 100, menu ? menu->GhostPlaybackOffsetMillis : 0,
                    mTierStrings, std::max(0, mDesiredTierIndex), menu ? int(menu->Units) : 0,
                    player && player->IsVIP());
    MenuStrings::LocaliseView(View());
}

void GameplayOptionsController::OnTransitionInComplete() {
    GameplayOptionsView* view = TypedView();
    if (!view) return;
    if (view->VolumeSlider) {
        // The id is kept with a handle to the slider in a remover, so OnBeforeTransitionOut can
        // detach listeners of different widget types through one list. The handle is tested again
        // there because the widget may have gone by then.
        auto id = view->VolumeSlider->ValueChanged.Add([this](float value) { OnVolumeChanged(value); });
        mOtherListeners.push_back([slider = view->VolumeSlider, id] {
            if (slider) slider->ValueChanged.Remove(id);
        });
    }
    if (view->GhostOffsetSlider) {
        auto id =
            view->GhostOffsetSlider->ValueChanged.Add([this](float value) { OnGhostOffsetChanged(value); });
        mOtherListeners.push_back([slider = view->GhostOffsetSlider, id] {
            if (slider) slider->ValueChanged.Remove(id);
        });
    }
    if (view->TiersWidget) {
        auto id = view->TiersWidget->OnOptionChanged.Add([this](int index) { OnTierChanged(index); });
        mOtherListeners.push_back([widget = view->TiersWidget, id] {
            if (widget) widget->OnOptionChanged.Remove(id);
        });
    }
    if (view->UnitSystemToggle) {
        auto id = view->UnitSystemToggle->OnToggled.Add([this](bool on) { OnUnitSystemChanged(on); });
        mOtherListeners.push_back([toggle = view->UnitSystemToggle, id] {
            if (toggle) toggle->OnToggled.Remove(id);
        });
    }
    mButtons.Listen(view->ControlsButton, [this] { OnControlsPressed(); });
}

void GameplayOptionsController::OnBeforeTransitionOut() {
    // Everything attached in OnTransitionInComplete is detached here. Were the removers left in
    // place, the next visit would add a second set of listeners and each change would be handled
    // twice.
    mButtons.Clear();
    for (auto& remove : mOtherListeners)
        remove();
    mOtherListeners.clear();
}

void GameplayOptionsController::OnVolumeChanged(float value) {
    // The flag only asks for a save. The file is written once, in OnTransitionOutComplete, however
    // many values a drag of the slider reports.
    mApplicationStateDirty = true;
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current()) audio->SetParameter("Volume", value);
    if (ApplicationState* preferences = Menu::Preferences(Application())) preferences->Volume = value;
}

void GameplayOptionsController::OnGhostOffsetChanged(float value) {
    mMenuStateDirty = true;
    // The stored offset is a whole number of milliseconds; the cast drops any fraction, so 12.9
    // becomes 12.
    if (MenuState* menu = Menu::Menus(Application())) menu->GhostPlaybackOffsetMillis = int(value);
}

void GameplayOptionsController::OnTierChanged(int tierIndex) {
    // No flag is raised here, since the tier is compared with the current one when the tab has
    // gone. Going from tier 1 to 3 and back to 1 therefore applies nothing.
    mDesiredTierIndex = tierIndex;
}

void GameplayOptionsController::OnUnitSystemChanged(bool toggled) {
    // Two flags, for two effects: the first saves the menu state, the second has the texts and
    // missions brought up to the new units.
    mMenuStateDirty = true;
    mLocalisationChanged = true;
    if (MenuState* menu = Menu::Menus(Application())) {
        // Marks the units as the player's own choice; OnTransitionOutComplete passes them to the
        // strings only when this is set.
        menu->HasSetPreferredUnits = true;
        menu->Units = toggled ? UnitSystem::Imperial : UnitSystem::Metric;
    }
}

void GameplayOptionsController::OnControlsPressed() {
    if (_controlSchemeDesignerTransition.ToController) Transition(_controlSchemeDesignerTransition);
}

void GameplayOptionsController::OnTransitionOutComplete() {
    Vantle::IApplication* application = Application();
    MenuState* menu = Menu::Menus(application);
    if (mMenuStateDirty && menu) menu->Serialize();
    if (mLocalisationChanged) {
        LocalisationData* strings = Menu::Strings(application);
        // Must come before the texts are localised below, or they would be rebuilt with the former
        // units.
        if (strings && menu && menu->HasSetPreferredUnits) strings->SetUnits(menu->Units);
        // Every text on screen, localised or not, since distances and speeds change their words.
        if (ScreenManager())
            if (Engine::Transform* root = ScreenManager()->RootViewTransform())
                MenuStrings::LocaliseBranch(root->GetSceneObject());
        auto* resolver =
            application ? dynamic_cast<DatabaseResolver*>(application->GetObject(DatabaseResolver::ObjectKey))
                        : nullptr;
        TitleData* title = Menu::Title(application);
        PlayerData* player = Menu::Player(application);
        if (resolver && title && player) resolver->ResolveMissions(*title, *player);
    }
    ApplicationState* preferences = Menu::Preferences(application);
    PerformanceSettings* tiers = Tiers(application);
    // A negative index means that no tier was known on entry and none was picked since. An
    // unchanged index is skipped too, so the tier is not applied again on each visit.
    if (tiers && preferences && mDesiredTierIndex >= 0 && mDesiredTierIndex != tiers->CurrentTierIndex()) {
        tiers->ApplyTier(mDesiredTierIndex);
        preferences->HasCustomTier = false;
        preferences->DefaultPerformanceTierIndex = mDesiredTierIndex;
        if (tiers->CurrentTier()) preferences->CustomPerformanceTier = *tiers->CurrentTier();
        // Raised here so that the check just below also saves the preferences when the tier was
        // the only change.
        mApplicationStateDirty = true;
    }
    if (mApplicationStateDirty && preferences) preferences->Serialize();
    mMenuStateDirty = mApplicationStateDirty = mLocalisationChanged = false;
}

void GameplayOptionsController::Describe(Engine::FieldTable<GameplayOptionsController>& fields) {
    fields.Base<Vantle::UIViewControllerOf<GameplayOptionsView>>();
    fields.Add("_controlSchemeDesignerTransition",
               &GameplayOptionsController::_controlSchemeDesignerTransition);
}

} // namespace Tandor
