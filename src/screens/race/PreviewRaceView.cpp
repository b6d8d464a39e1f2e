/*
 * Fills the track card and switches its panels and buttons. Setup writes the name, the picture and
 * the reward ladder, then passes the VIP level and the preview flag on to SetButtonState, which
 * can also be called by itself when only those have changed. Each widget is reached through a
 * handle that is tested first, so a card laid out without one of them just leaves that part out.
 */
#include "screens/race/PreviewRaceView.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/Button.h"
#include "screens/menu/dialogs/MenuStrings.h"
#include "screens/race/RewardStacker.h"
#include "screens/race/sync/DataSyncWidget.h"
#include "screens/widgets/LocalisedText.h"

#include <vector>

namespace Tandor {

namespace {
/// The course map the bake draws beside each track scene; null when there is none.
Engine::UISprite* BakedCourseMap(const std::string& sceneName) {
    // An empty scene name would otherwise be looked up as "tracks/_map".
    if (sceneName.empty()) return nullptr;
    const std::string path = "tracks/" + sceneName + "_map";
    // The listed locations are searched first, so Load is called only for a path that exists:
    // scene "Alps" needs "tracks/Alps_map" in the list.
    for (const std::string& location : Engine::Resources::Locations<Engine::UISprite>("tracks"))
        if (location == path) return Engine::Resources::Load<Engine::UISprite>(path);
    return nullptr;
}
} // namespace

// A playerTime of 0 or less means no best and can't win, and a tie keeps the legend. With a legend
// of 60000, a best of 58000 gives 58000, while 0 or 60000 gives 60000.
int PreviewRaceView::LadderRecordTime(int legendTime, int playerTime) {
    return playerTime > 0 && playerTime < legendTime ? playerTime : legendTime;
}

void PreviewRaceView::Setup(const TitleData::Track& trackData, Engine::UISprite* trackImage, int vipLevel,
                            int playerTime, bool previewRace) {
    if (_trackName) MenuStrings::ShowReady(_trackName.TryGet(), trackData.FullName);
    // A track without art of its own shows its course map.
    if (!trackImage) trackImage = BakedCourseMap(trackData.SceneName);
    // With neither art nor a course map the image keeps the sprite and tint it already had.
    if (_trackImage && trackImage) {
        _trackImage->Sprite = trackImage;
        _trackImage->TintColor = Engine::Color::White();
    }
    // The track lists its medals from bronze up; the ladder reads them from gold down.
    std::vector<int> medals(trackData.MedalTimes.rbegin(), trackData.MedalTimes.rend());
    // Turned round in the same way as the medals, so that equal indices still pair a medal with
    // its reward.
    std::vector<int> points(trackData.XPReward.rbegin(), trackData.XPReward.rend());
    if (RewardStacker* ladder = _rewardStacker.TryGet())
        ladder->Setup(LadderRecordTime(trackData.LegendTime, playerTime), playerTime,
                      trackData.QualifyingTime, medals, points);
    SetButtonState(vipLevel, previewRace);
}

void PreviewRaceView::SetButtonState(int vipLevel, bool previewRace) {
    // A level that is neither VIPBasic nor VIPPremium hides both panels.
    if (Engine::SceneObject* panel = _basicVIPPanel.TryGet()) panel->SetActive(vipLevel == VIPBasic);
    if (Engine::SceneObject* panel = _premiumIPPanel.TryGet()) panel->SetActive(vipLevel == VIPPremium);
    // The two groups take opposite values of one flag, so the load button and the run buttons are
    // not switched on together.
    if (Engine::SceneObject* group = _preLoadButtons.TryGet()) group->SetActive(previewRace);
    if (Engine::SceneObject* group = _postLoadButtons.TryGet()) group->SetActive(!previewRace);
}

void PreviewRaceView::Describe(Engine::FieldTable<PreviewRaceView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("InfoButton", &PreviewRaceView::InfoButton);
    fields.Add("RaceButton", &PreviewRaceView::RaceButton);
    fields.Add("RaceGold", &PreviewRaceView::RaceGold);
    fields.Add("RaceWR", &PreviewRaceView::RaceWR);
    fields.Add("GoToRaceButton", &PreviewRaceView::GoToRaceButton);
    fields.Add("SyncWidget", &PreviewRaceView::SyncWidget);
    fields.Add("_preLoadButtons", &PreviewRaceView::_preLoadButtons);
    fields.Add("_postLoadButtons", &PreviewRaceView::_postLoadButtons);
    fields.Add("_basicVIPPanel", &PreviewRaceView::_basicVIPPanel);
    fields.Add("_premiumIPPanel", &PreviewRaceView::_premiumIPPanel);
    fields.Add("_rewardStacker", &PreviewRaceView::_rewardStacker);
    fields.Add("_trackName", &PreviewRaceView::_trackName);
    fields.Add("_trackImage", &PreviewRaceView::_trackImage);
}

} // namespace Tandor
