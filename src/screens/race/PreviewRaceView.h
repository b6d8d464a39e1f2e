/// The track card: the track's name and picture, the ladder of its times with the player's best,
/// the VIP panels and the buttons. Before the race is loaded it shows the button that loads it;
/// once loaded (the pre-race screen), the buttons that start a run.
#pragma once

#include "engine/scene/Handle.h"
#include "framework/ui/UIAnimatedView.h"
#include "gamedata/title/TitleData.h"

namespace Engine {
class Button;
class SceneObject;
class UIImage;
class UISprite;
} // namespace Engine

namespace Tandor {

class LocalisedText;
class DataSyncWidget;
class RewardStacker;

class PreviewRaceView : public Vantle::UIAnimatedView {
public:
    static constexpr int VIPBasic = 1;
    static constexpr int VIPPremium = 2;

    Engine::Handle<Engine::Button> InfoButton;
    Engine::Handle<Engine::Button> RaceButton;
    Engine::Handle<Engine::Button> RaceGold;
    Engine::Handle<Engine::Button> RaceWR;
    Engine::Handle<Engine::Button> GoToRaceButton;
    Engine::Handle<DataSyncWidget> SyncWidget; ///< The track's ghost-sync icon.
    Engine::Handle<Engine::SceneObject> _preLoadButtons;
    Engine::Handle<Engine::SceneObject> _postLoadButtons;
    Engine::Handle<Engine::SceneObject> _basicVIPPanel;
    Engine::Handle<Engine::SceneObject> _premiumIPPanel;
    Engine::Handle<RewardStacker> _rewardStacker;
    Engine::Handle<LocalisedText> _trackName;
    Engine::Handle<Engine::UIImage> _trackImage;

    /// `playerTime` in ms, 0 or less without a best.
    void Setup(const TitleData::Track& trackData, Engine::UISprite* trackImage, int vipLevel, int playerTime,
               bool previewRace);
    void SetButtonState(int vipLevel, bool previewRace);
    /// The time on the ladder's top rung: the player's own when it beats the record, else the record.
    static int LadderRecordTime(int legendTime, int playerTime);

    static void Describe(Engine::FieldTable<PreviewRaceView>& fields);
};

} // namespace Tandor
