/*
 * Maps a region's tiers onto a fixed row of buttons and turns their clicks into one event for the
 * controller. ResetView hides and clears the buttons, then Setup fills one per tier and links its
 * click. SetSelected stores a button position, which OnExpand uses to choose the unfold clip, and
 * OnContract lets that same clip run on to fold the list.
 */
#include "screens/menu/selection/RegionTierSelectView.h"

#include "engine/scene/SceneObject.h"
#include "framework/Logger.h"
#include "framework/ui/PlayablesController.h"
#include "screens/menu/selection/MenuData.h"
#include "screens/menu/selection/RegionTierButton.h"
#include "screens/widgets/AnimatedToggle.h"

namespace Tandor {

void RegionTierSelectView::OnCreated() {
    mTierButtons = GetSceneObject().GetComponentsInChildren<RegionTierButton>(true);
    if (_skillRatingToggle)
        mToggleLink =
            _skillRatingToggle->OnToggled.Add(*this, [this](bool on) { OnSkillRatingToggled.Invoke(on); });
}

// The tier's Index picks the button, not the order of calls. With four buttons, indices 0 to 3 are
// accepted and 4 is logged and skipped.
void RegionTierSelectView::Setup(Vantle::IApplication* application, const TitleData::Tier& tierData,
                                 const PlayerData::TierResult& tierResults, bool showSkillRating,
                                 bool isLocked, bool seenUnlock) {
    if (tierData.Index < 0 || tierData.Index >= int(mTierButtons.size())) {
        LogSkipped("No tier button at position {0} for tier {1}.", tierData.Index, tierData.Id);
        return;
    }
    RegionTierButton* button = mTierButtons[size_t(tierData.Index)];
    button->GetSceneObject().SetActive(true);
    if (_skillRatingToggle) _skillRatingToggle->SetInitialState(showSkillRating);
    // Read back after being set, so the button follows what the toggle really shows; without a
    // toggle the passed value counts.
    const bool shown = _skillRatingToggle ? _skillRatingToggle->Toggled() : showSkillRating;
    button->Setup(tierData.Id, tierResults.Medals, tierResults.SkillRatings, tierData.NameStringId,
                  tierData.RequiredDriverLevel, FindSprite(application, tierData.IconImagePath),
                  FindSprite(application, tierData.BackgroundImagePath), shown);
    if (isLocked)
        button->SetLockState();
    else
        button->SetUnlockedState(Playables(), !seenUnlock);
    // A repeated Setup without a ResetView between must not link the click again, or one click
    // would be reported twice.
    for (const auto& [linked, id] : mClickLinks)
        if (linked == button) return;
    mClickLinks.emplace_back(
        button, button->OnClick.Add(*this, [this](const std::string& id) { OnTierButtonClicked(id); }));
}

void RegionTierSelectView::OnTierButtonClicked(const std::string& tierId) {
    // The index is stored before the event goes out, so a listener can call OnExpand at once.
    SetSelected(tierId);
    OnTierSelected.Invoke(tierId);
}

void RegionTierSelectView::ResetView() {
    for (const auto& [button, id] : mClickLinks)
        button->OnClick.Remove(id);
    mClickLinks.clear();
    // A region with fewer tiers than buttons shows only its own.
    for (RegionTierButton* button : mTierButtons) {
        // Cleared ids keep hidden buttons from matching a tier of the region shown before.
        button->Id.clear();
        button->ShowOpen(false);
        button->GetSceneObject().SetActive(false);
    }
}

void RegionTierSelectView::StopAnimations() {
    for (RegionTierButton* button : mTierButtons)
        button->StopUnlock();
}

RegionTierButton* RegionTierSelectView::FindButton(const std::string& tierId) const {
    for (RegionTierButton* button : mTierButtons)
        if (button->Id == tierId) return button;
    return nullptr;
}

// An id that no button carries leaves the former index as it was.
void RegionTierSelectView::SetSelected(const std::string& tierId) {
    for (size_t i = 0; i < mTierButtons.size(); ++i)
        if (mTierButtons[i]->Id == tierId) mSelectedIndex = int(i);
}

// The test for an empty id is needed because cleared buttons have empty ids too and would
// otherwise all be marked.
void RegionTierSelectView::ShowOpenTier(const std::string& tierId) {
    for (RegionTierButton* button : mTierButtons)
        button->ShowOpen(!tierId.empty() && button->Id == tierId);
}

// Position 1 plays "Select-2". A button past the fourth has no clip, so the result is false.
bool RegionTierSelectView::OnExpand() {
    if (!TrackSelectPlayable || mSelectedIndex < 0 || mSelectedIndex >= int(Animations.size())) return false;
    return TrackSelectPlayable->TryPlay(Animations[size_t(mSelectedIndex)]);
}

// Resumes the clip rather than playing another; the controller removes the list when the clip
// reaches "Out".
void RegionTierSelectView::OnContract() {
    if (TrackSelectPlayable) TrackSelectPlayable->Resume();
}

void RegionTierSelectView::ToggleSkillRating(bool toggled) {
    for (RegionTierButton* button : mTierButtons)
        button->ToggleSkillRating(toggled);
}

// These clip and marker names must exist for the player registered as "TrackSelectPlayable", or
// unfolding and folding would not work.
void RegionTierSelectView::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    for (const char* clip : Animations)
        needs.Clip(clip, "TrackSelectPlayable");
    needs.Marker("Out", "TrackSelectPlayable");
}

// The buttons are not registered, since OnCreated finds them among the children.
void RegionTierSelectView::Describe(Engine::FieldTable<RegionTierSelectView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("TrackSelectParent", &RegionTierSelectView::TrackSelectParent);
    fields.Add("TrackSelectPlayable", &RegionTierSelectView::TrackSelectPlayable);
    fields.Add("_skillRatingToggle", &RegionTierSelectView::_skillRatingToggle);
}

} // namespace Tandor
