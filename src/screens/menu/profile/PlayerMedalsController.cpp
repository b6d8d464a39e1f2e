/*
 * Fills the medals page from the title data and one driver's tier results, and keeps the choice
 * between medals and ratings in step. Before the transition in, the controller takes the
 * leaderboard row or the local player, calls the view's Setup and then walks the regions; Setup
 * comes first because it stores the flag that SetupTier passes to each row. A tap on the toggle
 * travels through the view's event to the controller, which calls back into the view to switch the
 * rows. That link lasts from the end of the transition in to the start of the transition out.
 */
#include "screens/menu/profile/PlayerMedalsController.h"

#include "backend/PlayFabPlayerProfile.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "gamedata/title/TitleData.h"
#include "screens/menu/MenuServices.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/menu/profile/RegionRatingWidget.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/LocalisedText.h"

namespace Tandor {

// Passes the toggle's event on through the view's own, so the controller deals with the view alone
// and a view without a toggle still works.
void PlayerMedalsView::OnCreated() {
    if (_skillRatingToggle)
        _skillRatingToggle->OnToggled.Add(*this, [this](bool on) { OnSkillRatingToggled.Invoke(on); });
}

void PlayerMedalsView::Setup(const std::string& driverName, int driverLevel, bool showSkillRating) {
    mShowSkillRating = showSkillRating;
    if (_skillRatingToggle) _skillRatingToggle->SetInitialState(showSkillRating);
    if (_driverName) MenuStrings::ShowReady(_driverName.TryGet(), driverName);
    if (_driverLevel) _driverLevel->SetParameter(float(driverLevel), 0);
}

// Finds a region's widget and makes the ones up to it when they are lacking. With two widgets
// present, index 3 adds copies for 2 and 3 and returns the last. The result is null without a
// prefab or parent, or when the copy carries no RegionRatingWidget.
RegionRatingWidget* PlayerMedalsView::Region(int regionIndex) {
    // A negative index would skip the loop and become a huge one in the cast at the end.
    if (regionIndex < 0) return nullptr;
    // Regions come in index order; a new index makes one more widget, placed last.
    while (int(mChildren.size()) <= regionIndex) {
        if (!_contentPrefab || !_contentParent) return nullptr;
        Engine::SceneObject& copy = Engine::Instantiate(*_contentPrefab, &_contentParent->GetSceneObject());
        copy.SetActive(true);
        auto* widget = copy.GetComponent<RegionRatingWidget>();
        if (!widget) return nullptr;
        // The widget stays in the list, so a later visit fills it again instead of making another
        // copy.
        mChildren.push_back(widget);
    }
    return mChildren[size_t(regionIndex)];
}

void PlayerMedalsView::SetupRegion(int regionIndex, Engine::UISprite* regionHeaderImage) {
    if (RegionRatingWidget* region = Region(regionIndex)) region->Setup(regionHeaderImage);
}

void PlayerMedalsView::SetupTier(int regionIndex, int tierIndex, const std::vector<Medal>& medals,
                                 const std::vector<int>& skillRatings, int requiredDriverLevel) {
    if (RegionRatingWidget* region = Region(regionIndex))
        region->SetupTier(tierIndex, medals, skillRatings, requiredDriverLevel, mShowSkillRating);
}

// `snapToggle` is true when the change comes from outside and the toggle must be brought along; it
// is false when the toggle itself began the change and already shows it.
void PlayerMedalsView::ToggleSkillRating(bool showSkillRating, bool snapToggle) {
    mShowSkillRating = showSkillRating;
    if (snapToggle && _skillRatingToggle) _skillRatingToggle->SetInitialState(showSkillRating);
    for (RegionRatingWidget* region : mChildren)
        region->ToggleSkillRating(showSkillRating);
}

void PlayerMedalsView::Describe(Engine::FieldTable<PlayerMedalsView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("_skillRatingToggle", &PlayerMedalsView::_skillRatingToggle);
    fields.Add("_contentParent", &PlayerMedalsView::_contentParent);
    fields.Add("_contentPrefab", &PlayerMedalsView::_contentPrefab);
    fields.Add("_driverName", &PlayerMedalsView::_driverName);
    fields.Add("_driverLevel", &PlayerMedalsView::_driverLevel);
}

void PlayerMedalsController::OnBeforeTransitionIn() {
    if (LeaderboardResult_)
        DisplayLeaderboardPlayer(*LeaderboardResult_);
    else
        DisplayLocalPlayer();
    // Runs on both paths, also when the display call returned early for lack of data.
    MenuStrings::LocaliseView(TypedView());
}

void PlayerMedalsController::DisplayLocalPlayer() {
    PlayerMedalsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !data.Player || !data.Title) return;
    view->Setup(Menu::PlayerName(data.Profile), data.Player->Level, mShowSkillRating);
    AddReigons(*data.Title, data.Player->TierResults);
}

void PlayerMedalsController::DisplayLeaderboardPlayer(const LeaderboardResult& result) {
    PlayerMedalsView* view = TypedView();
    MenuData data = MenuData::Find(Application());
    if (!view || !data.Title) return;
    // The parameter is const, so the processing is done on a copy. The stored row stays as it was,
    // and an unprocessed one is processed again at the next display.
    LeaderboardResult row = result;
    if (!row.Processed) row.ProcessResults(*data.Title);
    // Unlike the local player's, this level is worked out, from the row's stat value taken as
    // points.
    view->Setup(row.DisplayNameSafe, data.Title->LevelForPoints(row.StatValue()), mShowSkillRating);
    AddReigons(*data.Title, row.TierResults);
}

// The position in the title's region list becomes the widget index, and the position in the
// region's tier list the row index. With tiers A, B, C and no results for B, rows 0 and 2 are set
// up and row 1 stays hidden, so C keeps its own place.
void PlayerMedalsController::AddReigons(
    const TitleData& titleData, const Engine::OrderedMap<std::string, PlayerData::TierResult>& tierResults) {
    PlayerMedalsView* view = TypedView();
    if (!view) return;
    int regionIndex = 0;
    for (const auto& [regionId, region] : titleData.Regions) {
        for (size_t i = 0; i < region.Tiers.size(); ++i) {
            const TitleData::Tier* tier = titleData.FindTier(region.Tiers[i]);
            // The first tier's icon serves as the region's header. This has to come before any
            // SetupTier of the region, since setting up the region hides its rows.
            if (i == 0)
                view->SetupRegion(regionIndex,
                                  FindSprite(Application(), tier ? tier->IconImagePath : std::string()));
            auto results = tierResults.find(region.Tiers[i]);
            if (results == tierResults.end()) {
                LogSkipped("No results for tier {0} of region {1}.", region.Tiers[i], regionId);
                continue;
            }
            view->SetupTier(regionIndex, int(i), results->second.Medals, results->second.SkillRatings, 0);
        }
        ++regionIndex;
    }
}

// For a change from outside, such as the profile's event. The flag is stored even without a view,
// and the next Setup then picks it up.
void PlayerMedalsController::SetSkillRatingToggled(bool toggled) {
    mShowSkillRating = toggled;
    if (PlayerMedalsView* view = TypedView()) view->ToggleSkillRating(toggled, true);
}

void PlayerMedalsController::OnSkillRatingToggled(bool toggled) {
    mShowSkillRating = toggled;
    if (PlayerMedalsView* view = TypedView()) view->ToggleSkillRating(toggled, false);
}

void PlayerMedalsController::OnTransitionInComplete() {
    if (PlayerMedalsView* view = TypedView())
        mToggleLink = view->OnSkillRatingToggled.Add([this](bool on) { OnSkillRatingToggled(on); });
}

// Without this, the next visit would add a second listener beside the old one.
void PlayerMedalsController::OnBeforeTransitionOut() {
    if (PlayerMedalsView* view = TypedView()) view->OnSkillRatingToggled.Remove(mToggleLink);
}

} // namespace Tandor
