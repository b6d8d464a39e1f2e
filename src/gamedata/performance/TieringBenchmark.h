/// The course of the graphics benchmark screen, apart from the screen itself: a short wait, the
/// tier test driven frame by frame, saving and reporting the tier it found, and showing the result
/// for a moment before the game goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vantle {
class IApplication;
}

namespace Tandor {

class ApplicationState;
class LocalisationData;
class PerformanceSettings;
class TierCalculator;

/// What the benchmark needs of the race behind the screen.
class IBenchmarkRace {
public:
    virtual ~IBenchmarkRace() = default;
    /// The camera follows the player's car without its opening sweep, and the replay car drives
    /// `ghostXOffset` units beside it, shown.
    virtual void BeginBenchmarkView(float ghostXOffset) = 0;
    /// The replay car is hidden and the camera's opening sweep is back.
    virtual void EndBenchmarkView() = 0;
};

class TieringBenchmark {
public:
    enum class States { InitialDelay = 0, RunningTest = 1, ShowingResult = 2 };
    /// Where the game goes once the result has been shown.
    enum class Exits { None, PostAuthentication, FtueIntro, FtueTestSelect };

    float _delayBeforeTestsDuration = 2.0f; ///< Seconds.
    float _showResultDuration = 3.0f;       ///< Seconds.
    float _ghostCarXOffset = 2.0f;
    std::string TierStringIdTemplate = "QUALITY_LEVEL_SETTING_{0}";
    std::string SettingUpTestsStringId = "TIERING_SETTING_UP_TESTS";
    std::string TestingTierStringId = "TIERING_TESTING_TIER";
    std::string SelectedTierStringId = "TIERING_SELECTED_TIER";

    struct Context {
        TierCalculator* Calculator = nullptr; ///< The scene's; null runs no test.
        PerformanceSettings* Settings = nullptr;
        ApplicationState* State = nullptr;
        const LocalisationData* Strings = nullptr;
        IBenchmarkRace* Race = nullptr;
        int TierDatabaseVersion = 0;
        bool IntroductionCompleted = false; ///< The tutorial FTUE_Introduction is done.
        int FTUECurrentEventIndex = 0;
        std::function<void(int tier, int version)> ReportTier; ///< Sends the tier's player event.
        std::function<void(float volume)> SetVolume;           ///< The sound parameter "Volume".
        std::function<void(const std::string& text)> ShowText; ///< The screen's info text.
    };

    /// Before the screen comes in.
    void Begin(Context context);
    /// One frame while the screen has focus; the exit to take once the result has been shown.
    Exits Step(float deltaTime, float unscaledDeltaTime);

    States State() const { return mState; }

private:
    std::string Localised(const std::string& id) const;
    std::string TierName(int index) const;
    void Show(const std::string& text);
    void ShowResult();

    Context mContext;
    States mState = States::InitialDelay;
    float mTimeInState = 0;
    bool mStarted = false;
    std::vector<std::string> mTierTexts;
};

} // namespace Tandor
