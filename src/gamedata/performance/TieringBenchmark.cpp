/*
 * Runs the benchmark as a small state machine advanced by Step: a wait, the tier test, then the
 * result. Begin stores the context and resets the state; Step returns Exits::None until the result
 * has been shown long enough. The tier the calculator found is saved, applied and reported before
 * ShowResult reads it back from the settings. The context's pointers and callbacks are optional
 * and are tested before use.
 */
#include "gamedata/performance/TieringBenchmark.h"

#include "gamedata/localisation/LocalisationData.h"
#include "gamedata/performance/ApplicationState.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "gamedata/performance/TierCalculator.h"

namespace Tandor {

namespace {

// Replaces only the first "{0}"; text without one comes back unchanged. For index 2,
// "QUALITY_LEVEL_SETTING_{0}" becomes "QUALITY_LEVEL_SETTING_2", which TierName then looks up.
std::string Fill(std::string text, const std::string& value) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

} // namespace

std::string TieringBenchmark::Localised(const std::string& id) const {
    return mContext.Strings ? mContext.Strings->GetLocalisedText(id) : id;
}

std::string TieringBenchmark::TierName(int index) const {
    return Localised(Fill(TierStringIdTemplate, std::to_string(index)));
}

void TieringBenchmark::Show(const std::string& text) {
    if (mContext.ShowText) mContext.ShowText(text);
}

void TieringBenchmark::Begin(Context context) {
    mContext = std::move(context);
    mState = States::InitialDelay;
    mTimeInState = 0;
    mStarted = false;
    // Built once and kept, so Step needs no lookups while the test runs. The position in the
    // vector is the tier index.
    if (mTierTexts.empty() && mContext.Settings)
        for (int i = 0; i < mContext.Settings->TierCount(); ++i)
            mTierTexts.push_back(Fill(Localised(TestingTierStringId), TierName(i)));
    Show(Localised(SettingUpTestsStringId));
}

void TieringBenchmark::ShowResult() {
    // The name comes from the settings, so ApplyTier has to run before this; without settings,
    // tier -1 is looked up.
    int current = mContext.Settings ? mContext.Settings->CurrentTierIndex() : -1;
    Show(Fill(Localised(SelectedTierStringId), TierName(current)));
    if (mContext.Race) mContext.Race->EndBenchmarkView();
    mState = States::ShowingResult;
    mTimeInState = 0;
}

TieringBenchmark::Exits TieringBenchmark::Step(float deltaTime, float unscaledDeltaTime) {
    mTimeInState += deltaTime;
    switch (mState) {
    case States::InitialDelay:
        if (mTimeInState > _delayBeforeTestsDuration) {
            mState = States::RunningTest;
            // The clock restarts, and the idle branch below waits the same time again: with 2 s,
            // the test starts after about 4 s.
            mTimeInState = 0;
        }
        return Exits::None;
    case States::RunningTest: {
        TierCalculator* calculator = mContext.Calculator;
        ApplicationState* state = mContext.State;
        if (!calculator) {
            // No test in this scene: the saved choice stands.
            if (mContext.Settings && state) mContext.Settings->ApplyTier(state->DefaultPerformanceTierIndex);
            ShowResult();
            return Exits::None;
        }
        // Begin is called at most once per run: with mStarted set, an Idle calculator falls
        // through to the result.
        if (calculator->State == TierCalculator::States::Idle && !mStarted) {
            if (mTimeInState > _delayBeforeTestsDuration && mContext.Settings) {
                if (mContext.Race) mContext.Race->BeginBenchmarkView(_ghostCarXOffset);
                calculator->Begin(mContext.Settings);
                mStarted = true;
            }
            return Exits::None;
        }
        if (calculator->State == TierCalculator::States::Running) {
            // The test gets unscaled time, while the waits in this class count scaled time.
            calculator->Step(unscaledDeltaTime);
            int tier = calculator->CurrentTestTierIndex;
            if (tier >= 0 && tier < int(mTierTexts.size())) Show(mTierTexts[size_t(tier)]);
            return Exits::None;
        }
        int tier = calculator->CalculatedTierIndex;
        if (state) {
            state->DefaultPerformanceTierIndex = tier;
            state->AutoPerformanceTierIndex = tier;
            state->AutoTierDatabaseVersion = mContext.TierDatabaseVersion;
            state->Serialize();
        }
        if (mContext.Settings) mContext.Settings->ApplyTier(tier);
        if (mContext.ReportTier) mContext.ReportTier(tier, mContext.TierDatabaseVersion);
        ShowResult();
        return Exits::None;
    }
    case States::ShowingResult:
        // Past this time each further call returns the exit again, so the caller must stop
        // stepping after the first one.
        if (mTimeInState <= _showResultDuration) return Exits::None;
        if (mContext.SetVolume && mContext.State) mContext.SetVolume(mContext.State->Volume);
        if (mContext.IntroductionCompleted) return Exits::PostAuthentication;
        return mContext.FTUECurrentEventIndex <= 0 ? Exits::FtueIntro : Exits::FtueTestSelect;
    }
    return Exits::None;
}

} // namespace Tandor
