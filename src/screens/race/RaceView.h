/// The race HUD over the live track: countdown, speed, running time, the next time to beat with its
/// medal, the ghost marker, the off-track warning, the ticket timer and the driving buttons.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/race/OffTrackWidget.h"
#include "screens/race/RaceEntryWidget.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {
class Button;
class RectTransform;
class UIImage;
class UISprite;
} // namespace Engine

namespace Tandor {

class GhostRecorder;
class IRaceCamera;
class LocalisedText;
class PlayerMarker;
class RaceBehaviour;
class RaceFinishedWidget;
class RaceManager;
class TimeText;
class TouchButtonsInputBinding;
struct Player;

class RaceView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* CountdownAnimation = "Countdown";
    static constexpr const char* ShowAnimation = "Show";
    static constexpr const char* FinishAnimation = "Finished";

    Engine::Handle<TouchButtonsInputBinding> TouchButtonsInput;
    /// Raised for the pause button and when the program is paused or loses focus.
    Engine::Event<> OnPause;
    Engine::Handle<Engine::Button> _pauseButton;
    Engine::Handle<LocalisedText> _speedText;
    Engine::Handle<PlayerMarker> _ghostMarker;
    Engine::Handle<RaceEntryWidget> _raceEntryWidget;
    Engine::Handle<RaceFinishedWidget> _raceFinishedWidget;
    Engine::Handle<OffTrackWidget> _offTrackWidget;
    Engine::Handle<Engine::RectTransform> _targetPanel;
    Engine::Handle<TimeText> _medalTargetTime;
    Engine::Handle<TimeText> _currentTime;
    Engine::Handle<Engine::UIImage> _medalImage;
    /// The medal beside the target time: bronze, silver, gold.
    std::vector<Engine::Handle<Engine::UISprite>> _medalSprites;
    Engine::Handle<Engine::UISprite> _qualifyingSprite;
    Engine::Handle<Engine::UISprite> _legendSprite;
    Engine::Handle<Engine::RectTransform> _restartIcon;
    Engine::Handle<Engine::RectTransform> _finishIcon;

    /// camera may be null: the ghost marker then stays off. entry null means no race entry.
    void Setup(const IRaceCamera* camera, RaceManager* raceManager, GhostRecorder* ghostRecorder,
               Player* player, const RaceEntryTicket* entry, bool convertToMi, int personalBestTime,
               int qualifyingTime, int legendTime, std::span<const int> medalTimes, bool allowRestart);
    void Show(bool doCountdown);
    void OnSessionExpired(Engine::DateTime sessionEndTime);
    void Finished();
    /// -1 qualifying, 0 bronze, 1 silver, 2 gold, 3 the record: the next time a running time of
    /// `time` ms still has to beat.
    int CurrentTimeToRatingIndex(int time) const;
    static int RatingIndex(int time, std::span<const int> medalTimes, int personalBest, int qualifyingTime,
                           int legendTime);
    void SetCanPause(bool canPause);
    int LastRating() const { return mLastRating; }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<RaceView>& fields);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The off-track warning reads the car's race rules through this.
    class OffTrackSource : public IOffTrackSource {
    public:
        RaceBehaviour* Behaviour = nullptr;
        bool IsOffTrack() const override;
        float OffTrackTimeRemaining() const override;
    };

    void UpdateCountdown();
    void UpdateTarget(int time);
    static void SetShown(const Engine::Handle<Engine::RectTransform>& object, bool shown);

    RaceManager* mRaceManager = nullptr;
    Player* mPlayer = nullptr;
    OffTrackSource mOffTrack;
    int mLastRating = -1;
    std::array<int, 3> mMedalTimes{};
    size_t mMedalCount = 0;
    int mQualifyingTime = -1;
    int mLegendTime = -1;
    int mPersonalBestTime = -1;
    bool mConvertToMi = false;
    int mShownSpeed = -1;
    int mShownTime = -2;
    uint64_t mWindowListener = 0;
};

} // namespace Tandor
