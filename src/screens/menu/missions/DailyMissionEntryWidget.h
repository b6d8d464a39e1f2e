/// One daily mission on the missions screen: title, description, progress bar and text, reward
/// and VIP badge. It runs its bar from what the player last saw up to the progress made since,
/// and a tap on it asks to claim the mission.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/content/ContentNeeds.h"
#include "gamedata/Globals.h"

#include <optional>
#include <string>

namespace Engine {
class Button;
class Slider;
class UIImage;
class UISprite;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;

class DailyMissionEntryWidget : public Engine::Component, public Vantle::IContentNeeds {
public:
    static constexpr const char* TransitionActiveToClaimable = "Transition_ActiveToClaimable";
    static constexpr const char* TransitionClaimingToClaimed = "Transition_ClaimingToClaimed";
    static constexpr const char* InactiveAnimationState = "State_Inactive";
    static constexpr const char* ActiveAnimationState = "State_Active";
    static constexpr const char* ClaimableAnimationState = "State_Claimable";
    static constexpr const char* ClaimingAnimationState = "State_Claiming";
    static constexpr const char* ClaimedAnimationState = "State_Claimed";
    static constexpr const char* BlankAnimationState = "State_Blank";
    static constexpr const char* LockedAnimationState = "State_Locked";
    static constexpr const char* VIPNoneAnimationState = "State_VIPNone";
    static constexpr const char* VIPStandardAnimationState = "State_VIPStandard";
    static constexpr const char* VIPPremiumAnimationState = "State_VIPPremium";
    static constexpr const char* VIPStandardPremiumAnimationState = "State_VIPStandardPremium";

    float _progressionAnimationDelay = 0.25f;   ///< Seconds before the bar starts to run.
    float _progressionAnimationDuration = 1.0f; ///< Seconds for a whole bar; above 0.
    Engine::Handle<Engine::Button> _button;
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<Vantle::PlayablesController> _vipPlayablesController;
    Engine::Handle<Engine::UIImage> _image;
    Engine::Handle<LocalisedText> _titleText, _descriptionText, _progressionText, _rewardText;
    Engine::Handle<Engine::Slider> _progressionSlider, _seenSlider; ///< 0 to 1.
    Engine::Event<int> OnClaim;

    bool CanAnimate = false;
    Engine::TaskHandle mDelayCoroutine, mProgressCoroutine;
    int mCellIndex = -1;
    bool mConvertToMi = false;
    int mSeenValue = 0, mCurrentValue = 0, mTargetValue = 1;
    bool mClaimable = false;

    /// `progressText` and `missionText` are ready texts with "{0}" and "{1}" still to fill.
    void Setup(int cellIndex, const std::string& titleStringId, const std::string& progressText,
               Engine::UISprite* image, const std::string& missionText, int rewardValue, int targetValue,
               VIPLevels missionVipLevel, VIPLevels playerVIPLevel, bool convertToMi);
    /// `isRefresh` true changes only the state clip (a claim on its way, its answer). While the
    /// cell animates the newest state waits, and is shown when the animation ends.
    void Refresh(Vantle::PlayablesController* parentController, int currentValue, int targetValue,
                 int seenValue, bool claimed, bool claiming, bool locked, bool isRefresh);
    void StartAnimateProgress();
    void Stop();
    void Disable();
    /// A value as shown: in miles when the mission counts kilometres and the player uses miles.
    int Shown(int value) const;
    bool Animating() const { return mDelayCoroutine.IsRunning() || mProgressCoroutine.IsRunning(); }

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<DailyMissionEntryWidget>& fields);

protected:
    void Awake() override;

private:
    struct State {
        Engine::Handle<Vantle::PlayablesController> Parent;
        int CurrentValue, TargetValue, SeenValue;
        bool Claimed, Claiming, Locked, IsRefresh;
    };
    /// Arrived while the cell animated.
    std::optional<State> mWaitingState;

    void Apply(const State& state);
    void ApplyWaitingState();
    Engine::Task AnimateProgress();
    Engine::Task PlayClaimed(Engine::Handle<Vantle::PlayablesController> parent);
    void Play(const char* clip);
    void ShowProgressText(int current);
};

} // namespace Tandor
